/*
 * Turns play and stop requests into voices of the world's AudioSystem and works out from the game
 * clock when each one ends. Nothing reports back that a sound has finished: each voice stores its
 * end time, and the methods compare that with the current time. The main clip has one slot, where
 * id 0 means empty, while one-shots pile up in a list. A voice that has run out may linger in
 * either place, so its end is checked before the system is told anything about it.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <limits>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace soak {

namespace {
// Written so that NaN fails the first comparison and gives 0.
float clamp01(float v) {
  return v > 0 ? (v < 1 ? v : 1) : 0;
}
}  // namespace

// The voices are left out on purpose: a copy holding the same ids could stop or change the
// original's sounds.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_),
      pitch_(other.pitch_) {}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_) return;
  // The world is reached only when a voice exists, so the clip can be set on a source that has no
  // owner yet.
  if (main_.id != 0) {
    if (main_.end > now()) world().system<AudioSystem>().stop(main_.id);
    main_ = {};
  }
  clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
  volume_ = clamp01(volume);
  // With no voices there is nothing to update, and returning here avoids needing a world.
  if (main_.id == 0 && oneShots_.empty()) return;
  const double t = now();
  AudioSystem& audio = world().system<AudioSystem>();
  if (main_.id != 0 && main_.end > t) audio.setVolume(main_.id, volume_);
  // Each one-shot is recomputed from its own scale. At scale 1.5, a source volume of 0.5 gives
  // 0.75, and a volume of 1 gives 1.5, clamped to 1.
  for (const Voice& v : oneShots_)
    if (v.end > t) audio.setVolume(v.id, clamp01(volume_ * v.scale));
}

void AudioSource::setPitch(float pitch) {
  // The lower bound keeps the divisions by pitch finite and positive; NaN fails the first test and
  // becomes 0.01. End times already stored are not recalculated.
  pitch_ = pitch >= 0.01f ? (pitch <= 10 ? pitch : 10) : 0.01f;
}

bool AudioSource::canPlay(const char* what, const std::string& clipName) const {
  if (isActiveAndEnabled() && !destroyRequested()) return true;
  log::write(std::string("sound player: ") + what + " '" + clipName +
             "' ignored, the player is disabled or its object inactive");
  return false;
}

double AudioSource::now() const {
  return world().time().time;
}

void AudioSource::play() {
  if (!clip_) {
    // The path is logged only when active, since that implies an owner; `gameObject()`
    // dereferences it unchecked.
    if (isActiveAndEnabled())
      log::write("sound player on '" + gameObject().path() + "': play without a clip");
    else
      log::write("sound player: play without a clip");
    return;
  }
  if (!canPlay("play", clip_->name())) return;
  AudioSystem& audio = world().system<AudioSystem>();
  const double t = now();
  // Must come before the slot is overwritten, or the old voice's id would be lost and it could no
  // longer be stopped.
  if (main_.id != 0 && main_.end > t) audio.stop(main_.id);
  main_.id = audio.start(*clip_, volume_, pitch_, loop_, false);
  // A 3 s clip at pitch 2 started at time 10 ends at 11.5. A loop gets infinity, so every `end >
  // t` test treats it as playing until it is stopped.
  main_.end = loop_ ? std::numeric_limits<double>::infinity()
                    : t + static_cast<double>(clip_->duration()) / pitch_;
}

void AudioSource::playOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
  if (!clip) {
    log::write("sound player: play-once without a clip");
    return;
  }
  if (!canPlay("play-once of", clip->name())) return;
  const double t = now();
  // Forget the one-shots that have run out, so the list stays as long as the overlap.
  std::erase_if(oneShots_, [t](const Voice& v) { return v.end <= t; });
  Voice v;
  // Only the lower side is limited here; the product with the volume is clamped when used, so a
  // scale above 1 still counts at low volumes.
  v.scale = volumeScale > 0 ? volumeScale : 0;
  v.id =
      world().system<AudioSystem>().start(*clip, clamp01(volume_ * v.scale), pitch_, false, true);
  v.end = t + static_cast<double>(clip->duration()) / pitch_;
  oneShots_.push_back(v);
}

void AudioSource::stop() {
  if (main_.id == 0 && oneShots_.empty()) return;
  const double t = now();
  AudioSystem& audio = world().system<AudioSystem>();
  if (main_.id != 0 && main_.end > t) audio.stop(main_.id);
  // Cleared even if the voice had already run out, so the slot reads as empty again.
  main_ = {};
  for (const Voice& v : oneShots_)
    if (v.end > t) audio.stop(v.id);
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  if (main_.id == 0 && oneShots_.empty()) return false;
  const double t = now();
  if (main_.id != 0 && main_.end > t) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [t](const Voice& v) { return v.end > t; });
}

void AudioSource::onEnabled() {
  // Testing the clip here keeps a source without one from logging on each activation.
  if (playOnAwake_ && clip_) play();
}

// Since the voices are forgotten, enabling again does not resume them; play-on-awake starts the
// clip from its beginning.
void AudioSource::onDisabled() {
  stop();
}

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
  // Clips are made by the code that loads sounds, so a clip is read by name only.
  t.property<float>("volume", &AudioSource::volume, &AudioSource::setVolume)
      .property<bool>("loop", &AudioSource::loop, &AudioSource::setLoop)
      .property<bool>("playOnAwake", &AudioSource::playOnAwake, &AudioSource::setPlayOnAwake)
      .property<float>("pitch", &AudioSource::pitch, &AudioSource::setPitch)
      .property<std::string>(
          "clip", [](const AudioSource& s) { return s.clip() ? s.clip()->name() : std::string(); })
      .property<bool>("isPlaying", &AudioSource::isPlaying)
      .op("Play", &AudioSource::play)
      .op("Stop", &AudioSource::stop);
}

}  // namespace soak
