#pragma once
// Sound clips as the engine sees them: a name and a length. The samples
// themselves belong to whatever front end really plays sounds.

#include <string>

namespace soak {

/// One sound clip; shared between players (hold it through std::shared_ptr<const AudioClip>).
class AudioClip {
 public:
  /// Throws std::invalid_argument for an empty name or a negative or non-finite duration.
  AudioClip(std::string name, float duration);

  /// The clip's name, which front ends use to find the samples.
  const std::string& name() const { return name_; }
  /// Length in seconds at pitch 1 (0 is allowed: a clip that ends as it starts).
  float duration() const { return duration_; }

 private:
  std::string name_;
  float duration_;
};

}  // namespace soak
