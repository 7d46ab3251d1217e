#pragma once
// The seam between the engine's sound players and a front end that really
// makes sound. Headless runs have none.

#include <cstdint>

namespace soak {

class AudioClip;

/// Implemented by a front end to play sounds. A voice is one clip started by a
/// player; its number is unique for the life of the audio system.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  /// A voice starts. `volume` (0..1) does not include the master volume.
  virtual void start(std::uint64_t voice, const AudioClip& clip, float volume, float pitch,
                     bool loop) = 0;
  /// A voice is stopped before its end (a voice that runs out needs no call).
  virtual void stop(std::uint64_t voice) = 0;
  /// A playing voice's volume changed (0..1, without the master volume).
  virtual void setVolume(std::uint64_t /*voice*/, float /*volume*/) {}
  /// The master volume changed (0..1); it scales every voice.
  virtual void setMasterVolume(float volume) = 0;
};

}  // namespace soak
