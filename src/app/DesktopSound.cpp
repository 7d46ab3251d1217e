/*
 * Plays the game's sounds through OpenAL, with samples that the synthesiser makes from each clip's
 * name. A start looks up or makes the clip's buffer, attaches it to one of a fixed set of sources
 * and records the voice there; stop and volume find the source by that voice. The context is
 * stored once it has been made current, and without it there are no sources, so starts return
 * early and the other calls find nothing to act on.
 */
#include "app/DesktopSound.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "app/DesktopSynth.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace soak {

namespace {
constexpr int kSources = 16;
}

DesktopSound::DesktopSound() {
  ALCdevice* dev = alcOpenDevice(nullptr);
  if (!dev) {
    log::write("sound: no sound device; the game plays silently");
    return;
  }
  ALCcontext* ctx = alcCreateContext(dev, nullptr);
  if (!ctx || !alcMakeContextCurrent(ctx)) {
    if (ctx) alcDestroyContext(ctx);
    alcCloseDevice(dev);
    log::write("sound: the sound device cannot be used; the game plays silently");
    return;
  }
  device_ = dev;
  context_ = ctx;
  for (int i = 0; i < kSources; ++i) {
    ALuint s = 0;
    alGenSources(1, &s);
    slots_.push_back({s, 0, 0});
  }
  // Making the listed sounds up front spares their first play the synthesis; a name outside the
  // list is made when it first starts.
  for (std::string_view name : synthesisedNames()) buffer(std::string(name));
}

DesktopSound::~DesktopSound() {
  if (!context_) return;
  for (auto& s : slots_) {
    alSourceStop(s.source);
    alDeleteSources(1, &s.source);
  }
  // Sources go first, since OpenAL refuses to delete a buffer still attached to one.
  for (auto& [name, b] : buffers_) alDeleteBuffers(1, &b);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

std::uint32_t DesktopSound::buffer(const std::string& clip) {
  auto it = buffers_.find(clip);
  if (it != buffers_.end()) return it->second;
  SynthSound s = synthesise(clip);
  ALuint b = 0;
  alGenBuffers(1, &b);
  alBufferData(b, AL_FORMAT_MONO16, s.samples.data(),
               static_cast<ALsizei>(s.samples.size() * sizeof(std::int16_t)), SynthSound::kRate);
  buffers_.emplace(clip, b);
  return b;
}

int DesktopSound::sourceFor(std::uint64_t voice) const {
  // Unused and stopped slots hold voice 0, so a real voice must have another number. A sound that
  // ran out keeps its voice until the slot is taken again.
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].voice == voice) return static_cast<int>(i);
  return -1;
}

void DesktopSound::start(std::uint64_t voice, const AudioClip& clip, float volume, float pitch,
                         bool loop) {
  if (!context_) return;
  // A free source, or else the one that started longest ago.
  std::size_t pick = 0;
  bool found = false;
  for (std::size_t i = 0; i < slots_.size() && !found; ++i) {
    ALint state = 0;
    alGetSourcei(slots_[i].source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
      pick = i;
      found = true;
    }
  }
  // With all 16 playing, the lowest start count is the oldest sound, looping or not; its voice is
  // overwritten below, so later calls for it do nothing.
  if (!found)
    pick = static_cast<std::size_t>(
        std::min_element(slots_.begin(), slots_.end(),
                         [](const Slot& a, const Slot& b) { return a.startedAt < b.startedAt; }) -
        slots_.begin());
  Slot& s = slots_[pick];
  // OpenAL refuses a new buffer on a playing source, so it is stopped before attaching.
  alSourceStop(s.source);
  alSourcei(s.source, AL_BUFFER, static_cast<ALint>(buffer(clip.name())));
  alSourcef(s.source, AL_GAIN, volume);
  alSourcef(s.source, AL_PITCH, pitch);
  alSourcei(s.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcePlay(s.source);
  s.voice = voice;
  s.startedAt = ++starts_;
}

void DesktopSound::stop(std::uint64_t voice) {
  if (int i = sourceFor(voice); i >= 0) {
    alSourceStop(slots_[static_cast<std::size_t>(i)].source);
    slots_[static_cast<std::size_t>(i)].voice = 0;
  }
}

void DesktopSound::setVolume(std::uint64_t voice, float volume) {
  if (int i = sourceFor(voice); i >= 0)
    alSourcef(slots_[static_cast<std::size_t>(i)].source, AL_GAIN, volume);
}

void DesktopSound::setMasterVolume(float volume) {
  if (context_) alListenerf(AL_GAIN, volume);
}

}  // namespace soak
