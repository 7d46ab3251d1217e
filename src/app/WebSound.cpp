/*
 * Plays clips through the page's functions, keeping a map from clip name to buffer id so that each
 * name is synthesized and uploaded once, on its first play.
 */
#include "app/WebSound.h"

#include <utility>

#include "platform/audio/AudioClip.h"

namespace soak {

WebSound::WebSound(WebAudioPage page, Synth synth) : page_(page), synth_(synth) {}

void WebSound::start(std::uint64_t voice, const AudioClip& clip, float volume, float pitch,
                     bool loop) {
  // Leaving before the lookup keeps a clip out of the map until the page can take its buffer.
  if (!page_.ready || !page_.ready()) return;
  auto it = buffers_.find(clip.name());
  if (it == buffers_.end()) {
    const SynthSound s = synth_(clip.name());
    // The map never shrinks, so its size before the insert is an unused id: 0, 1, 2.
    const int id = static_cast<int>(buffers_.size());
    page_.makeBuffer(id, s.samples.data(), static_cast<int>(s.samples.size()), SynthSound::kRate);
    it = buffers_.emplace(clip.name(), id).first;
  }
  page_.play(static_cast<double>(voice), it->second, volume, pitch, loop);
}

void WebSound::stop(std::uint64_t voice) {
  if (page_.ready && page_.ready()) page_.stop(static_cast<double>(voice));
}

void WebSound::setVolume(std::uint64_t voice, float volume) {
  if (page_.ready && page_.ready()) page_.setVolume(static_cast<double>(voice), volume);
}

void WebSound::setMasterVolume(float volume) {
  // Needs no ready(): the page holds this volume until its context exists.
  if (page_.setMasterVolume) page_.setMasterVolume(volume);
}

}  // namespace soak
