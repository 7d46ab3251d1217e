#pragma once
// Sound players: a component that plays a clip, or plays clips once over what
// it is playing, and says whether it is playing.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace soak {

template <class C>
class TypeBuilder;

/// A sound player on a scene object. Playing is measured in game time: a clip
/// that is not looping plays for its duration divided by the pitch, and stands
/// still with the game clock (a paused game keeps its sounds "playing"). A
/// looping clip plays until stopped. Sounds reach the world's AudioSystem,
/// which records them and passes them to the front end, if there is one.
///
/// Only a source that is enabled on an active object plays; disabling it or
/// its object stops everything it plays. A copy (from a template) takes the
/// settings and starts silent.
class AudioSource final : public Component {
  SOAK_COMPONENT(AudioSource)

  AudioSource() = default;
  /// A source with its clip set.
  explicit AudioSource(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}
  /// Copies the settings only.
  AudioSource(const AudioSource& other);

  /// The clip `play` plays, possibly null.
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  /// Changes the clip; a different clip stops the one playing (not the one-shots).
  void setClip(std::shared_ptr<const AudioClip> clip);
  /// Volume 0..1.
  float volume() const { return volume_; }
  /// Sets the volume, clamped to 0..1; sounds already playing follow.
  void setVolume(float volume);
  /// Whether `play` loops its clip (read when `play` starts it).
  bool loop() const { return loop_; }
  /// Sets looping for the next `play`.
  void setLoop(bool loop) { loop_ = loop; }
  /// Whether the clip starts each time the source becomes active (off by default).
  bool playOnAwake() const { return playOnAwake_; }
  /// Sets play-on-awake.
  void setPlayOnAwake(bool on) { playOnAwake_ = on; }
  /// Playback rate: 2 plays twice as fast and ends in half the time.
  float pitch() const { return pitch_; }
  /// Sets the pitch for sounds started afterwards, clamped to 0.01..10.
  void setPitch(float pitch);

  /// Plays the clip from its start, replacing the clip this source was playing
  /// (one-shots go on). Without a clip, or when not active, logs and does nothing.
  void play();
  /// Plays `clip` once over whatever is playing, at volume times `volumeScale`
  /// (the product clamped to 0..1). A null clip logs and does nothing.
  void playOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1);
  /// Stops the clip and every one-shot.
  void stop();
  /// Whether the clip or any one-shot of this source is still playing.
  bool isPlaying() const;

  /// Plays on becoming active when play-on-awake is set.
  void onEnabled() override;
  /// Stops everything.
  void onDisabled() override;

  /// Registers what scene files and the driver reach by name; the clip reads as its name.
  static void reflect(TypeBuilder<AudioSource>& t);

 private:
  struct Voice {
    std::uint64_t id = 0;  // 0 when none
    double end = 0;        // game time at which it runs out
    float scale = 1;       // one-shot volume scale
  };

  bool canPlay(const char* what, const std::string& clipName) const;
  double now() const;

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = false;
  float pitch_ = 1;

  Voice main_;
  std::vector<Voice> oneShots_;
};

}  // namespace soak
