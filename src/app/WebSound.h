#pragma once
// Sound in a browser through the page's Web Audio: the page makes its audio
// context on the player's first touch (browsers refuse sound before one), and
// each clip's samples are made the first time the clip plays, so that starting
// the game waits for neither. Sounds started before the first touch are dropped:
// no browser would have played them.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/DesktopSynth.h"
#include "platform/audio/SoundOutput.h"

namespace soak {

/// The page's side of the sound, as plain function pointers (tests give their own).
struct WebAudioPage {
  /// Whether the page's audio context exists yet.
  bool (*ready)() = nullptr;
  /// Hands the page one clip's mono samples as buffer `id`.
  void (*makeBuffer)(int id, const std::int16_t* samples, int count, int rate) = nullptr;
  /// Starts `voice` from buffer `id`; the page stops its oldest voice past its limit.
  void (*play)(double voice, int id, float volume, float pitch, bool loop) = nullptr;
  /// Stops a voice before its end (nothing for a voice already over).
  void (*stop)(double voice) = nullptr;
  /// A voice's own volume (0..1).
  void (*setVolume)(double voice, float volume) = nullptr;
  /// The volume of every voice (0..1), kept by the page until its context exists.
  void (*setMasterVolume)(float volume) = nullptr;
};

/// The engine's sound players, played by the page.
class WebSound : public SoundOutput {
 public:
  using Synth = SynthSound (*)(std::string_view clipName);

  /// Plays through `page`, making each clip's samples with `synth` on its first play.
  WebSound(WebAudioPage page, Synth synth);

  void start(std::uint64_t voice, const AudioClip& clip, float volume, float pitch,
             bool loop) override;
  void stop(std::uint64_t voice) override;
  void setVolume(std::uint64_t voice, float volume) override;
  void setMasterVolume(float volume) override;

  /// How many clips have had their samples made.
  std::size_t clipsMade() const { return buffers_.size(); }

 private:
  WebAudioPage page_;
  Synth synth_;
  std::unordered_map<std::string, int> buffers_;  // clip name -> the page's buffer id
};

}  // namespace soak
