/*
 * Checks a clip's name and length once at construction; with no setters, both hold for the clip's
 * life.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

namespace soak {

AudioClip::AudioClip(std::string name, float duration)
    : name_(std::move(name)), duration_(duration) {
  if (name_.empty()) throw std::invalid_argument("sound clip: the name is empty");
  // The negated comparison also catches NaN, which `duration_ < 0` would let through; infinity
  // needs the second test.
  if (!(duration_ >= 0) || !std::isfinite(duration_))
    throw std::invalid_argument("sound clip '" + name_ + "': duration " +
                                std::to_string(duration_) + " s is not 0 or more");
}

}  // namespace soak
