/*
 * Gives each started sound a number, records it, and forwards calls to the front end if one is
 * installed. Recording and numbering go on without a front end, so players behave the same in
 * headless runs.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioClip.h"

namespace soak {

void AudioSystem::setMasterVolume(float volume) {
  master_ = volume > 0 ? (volume < 1 ? volume : 1) : 0;
  if (output_) output_->setMasterVolume(master_);
}

void AudioSystem::setOutput(std::unique_ptr<SoundOutput> output) {
  output_ = std::move(output);
  // A new front end is told the current master volume at once, as it may have been set earlier.
  if (output_) output_->setMasterVolume(master_);
}

std::uint64_t AudioSystem::start(const AudioClip& clip, float volume, float pitch, bool loop,
                                 bool oneShot) {
  // Numbering starts at 1, which leaves 0 free for players to mean "no voice".
  const std::uint64_t voice = nextVoice_++;
  if (started_.size() >= kMaxRecorded) started_.pop_front();
  // The record includes the master volume but the front end's call does not: volume 0.5 under
  // master 0.5 is recorded as 0.25 and sent as 0.5.
  started_.push_back({clip.name(), volume * master_, oneShot, loop});
  if (output_) output_->start(voice, clip, volume, pitch, loop);
  return voice;
}

void AudioSystem::stop(std::uint64_t voice) {
  if (output_) output_->stop(voice);
}

void AudioSystem::setVolume(std::uint64_t voice, float volume) {
  if (output_) output_->setVolume(voice, volume);
}

std::vector<StartedSound> AudioSystem::drain() {
  std::vector<StartedSound> out(started_.begin(), started_.end());
  started_.clear();
  return out;
}

}  // namespace soak
