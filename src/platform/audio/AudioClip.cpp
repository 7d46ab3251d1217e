/*
 * Validates a clip's name and length once, at construction; the class has no setters.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Format.h"

namespace soak {

AudioClip::AudioClip(std::string name, float duration)
    : name_(std::move(name)), duration_(duration) {
  if (name_.empty()) format::throwInvalidArgument({"sound clip: the name is empty"});
  // NaN fails the comparison, so the negation catches it; positive infinity needs isfinite.
  if (!(duration_ >= 0) || !std::isfinite(duration_))
    format::throwInvalidArgument(
        {"sound clip '", name_, "': duration ", format::number(duration_), " s is not 0 or more"});
}

}  // namespace soak
