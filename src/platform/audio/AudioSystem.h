#pragma once
// The world's sound service: the master volume, the record of sounds started
// (read by the headless driver), and the optional front end that plays them.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SoundOutput.h"
#include "platform/core/EngineSystem.h"

namespace soak {

/// A sound that was started, as the record keeps it.
struct StartedSound {
  std::string clip;      ///< the clip's name
  float volume = 1;      ///< the volume heard: player volume (times one-shot scale) times master
  bool oneShot = false;  ///< played once over what the player was playing
  bool loop = false;     ///< started looping
  friend bool operator==(const StartedSound&, const StartedSound&) = default;
};

/// The sound service; reach it with `world.system<AudioSystem>()`.
class AudioSystem final : public EngineSystem {
 public:
  /// The record keeps at most this many sounds; older ones are dropped first.
  static constexpr std::size_t kMaxRecorded = 1024;

  /// The master volume, 0..1.
  float masterVolume() const { return master_; }
  /// Sets the master volume, clamped to 0..1 (a NaN counts as 0).
  void setMasterVolume(float volume);

  /// Installs the front end that plays sounds (null for none).
  void setOutput(std::unique_ptr<SoundOutput> output);
  /// The front end, or null.
  SoundOutput* output() const { return output_.get(); }

  /// Starts a voice (used by sound players): records it and tells the front end.
  std::uint64_t start(const AudioClip& clip, float volume, float pitch, bool loop, bool oneShot);
  /// Stops a voice early (used by sound players).
  void stop(std::uint64_t voice);
  /// Changes a voice's volume (used by sound players).
  void setVolume(std::uint64_t voice, float volume);

  /// The sounds started since the last drain, oldest first.
  const std::deque<StartedSound>& started() const { return started_; }
  /// Returns and forgets the sounds started since the last drain.
  std::vector<StartedSound> drain();

 private:
  float master_ = 1;
  std::unique_ptr<SoundOutput> output_;
  std::deque<StartedSound> started_;
  std::uint64_t nextVoice_ = 1;
};

}  // namespace soak
