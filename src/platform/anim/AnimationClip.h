#pragma once
// Animation clips as the animation controller sees them: a length, a loop flag,
// marked moments that call an operation on the object's components, and an
// optional steady root motion.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/MathTypes.h"

namespace soak {

/// The optional argument passed with an animation event.
using AnimationEventArgument = std::variant<std::monostate, std::string, float, int>;

/// A marked moment of a clip: at `time` seconds the named operation is called
/// on the components of the animated object.
struct AnimationEvent {
  float time = 0;                     ///< seconds from the start of the clip, 0..duration
  std::string operation;              ///< the operation to call, e.g. "FallFinish"
  AnimationEventArgument argument{};  ///< nothing, a string, a float or an int
};

/// One clip: immutable once built and shared between controllers (hold it
/// through std::shared_ptr<const AnimationClip>).
class AnimationClip {
 public:
  /// Throws std::invalid_argument for an empty name or a duration that is not above 0.
  AnimationClip(std::string name, float duration, bool looping);

  /// Adds a marked moment; events stay sorted by time (equal times keep the order
  /// they were added in). Throws std::invalid_argument for a time outside
  /// 0..duration or an empty operation name.
  AnimationClip& addEvent(AnimationEvent event);
  /// Makes the clip move its object at `velocity` (the object's own axes, metres
  /// per second at playback speed 1) while root motion is on.
  AnimationClip& setRootMotion(const Vec3& velocity);

  /// The clip's name.
  const std::string& name() const { return name_; }
  /// Length in seconds (always above 0).
  float duration() const { return duration_; }
  /// Whether the clip starts over when it reaches its end.
  bool looping() const { return looping_; }
  /// The marked moments, sorted by time.
  const std::vector<AnimationEvent>& events() const { return events_; }
  /// The root-motion velocity, when the clip has one.
  const std::optional<Vec3>& rootMotion() const { return rootMotion_; }

 private:
  std::string name_;
  float duration_;
  bool looping_;
  std::vector<AnimationEvent> events_;
  std::optional<Vec3> rootMotion_;
};

}  // namespace soak
