#pragma once
// Carries its object along a spline at a follow speed.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventBinding.h"
#include "platform/core/MathTypes.h"
#include "platform/spline/Spline.h"

namespace soak {

template <class C>
class TypeBuilder;

/// Moves its object along a spline every frame (every-frame callback, game
/// time) while following is on, by the follow speed in units per second
/// (0 stands still, negative runs backwards). On an open path it stops at
/// either end; on a loop it goes round. Reaching the end of an open path
/// raises the end event once, and again only after the follower has left the
/// end; on a loop every forward pass over the join raises it. The event runs
/// the `onEndReached` callbacks in order, then the `endBindings`.
class SplineFollower : public Component {
  SOAK_COMPONENT(SplineFollower)

  /// An operation that a scene binds to the end event: a component type name and
  /// one of its operations, on `target` (the follower's own object when none).
  /// A named binding of the end-of-path event (see EventBinding).
  using Binding = EventBinding;
  /// Calls one binding on an object; installed by whoever knows operations by name.
  using BindingInvoker = std::function<void(GameObject&, const Binding&)>;

  SplineFollower() = default;
  /// A follower on `spline` at `followSpeed` units per second.
  explicit SplineFollower(Ref<Spline> spline, float followSpeed = 0);

  /// The path followed, or none.
  const Ref<Spline>& spline() const { return spline_; }
  /// Swaps the path; the distance is kept, brought onto the new path. The object
  /// moves at the next every-frame call (or at once through a placing call).
  void setSpline(Ref<Spline> spline);

  /// Units per second along the path.
  float followSpeed() const { return followSpeed_; }
  /// Throws std::invalid_argument for a non-finite speed.
  void setFollowSpeed(float speed);

  /// Whether the follower moves its object (on by default). While off the object is left alone.
  bool following() const { return following_; }
  /// Switches following; with `reprojectOnFollowChange` the follower first takes the
  /// point of its path nearest to its object (and, when switched on, moves there at once).
  void setFollow(bool on);
  /// Re-project onto the path whenever following is switched on or off (off by default).
  bool reprojectOnFollowChange() const { return reproject_; }
  /// Switches re-projection on or off.
  void setReprojectOnFollowChange(bool reproject) { reproject_ = reproject; }

  /// Distance along the path.
  double distance() const { return distance_; }
  /// Distance over length, 0..1 (0 on an empty path).
  double percent() const;
  /// Places the object at `distance` along the path at once (clamped, or wrapped on a loop).
  /// Throws std::invalid_argument for a non-finite distance.
  void setDistance(double distance);
  /// Places the object at `percent` (0..1) of the path at once.
  void setPercent(double percent);
  /// Places the object at the point of the path nearest to `worldPoint` at once.
  /// Returns false (and changes nothing) without a path.
  bool placeNearest(const Vec3& worldPoint);

  /// Sideways (x, along the path's right) and upward (y, along its up) shift of the object.
  const Vec2& offset() const { return offset_; }
  /// Sets the shift; it applies from the next placement.
  void setOffset(const Vec2& offset) { offset_ = offset; }
  /// Turns the object to face along the path, yaw and pitch (on by default).
  bool applyRotation() const { return applyRotation_; }
  /// Switches turning the object on or off.
  void setApplyRotation(bool apply) { applyRotation_ = apply; }

  /// The path point where the object was last placed (before the offset).
  const SplineSample& sample() const { return sample_; }
  /// True while the follower stands at the end of an open path.
  bool atEnd() const { return atEnd_; }

  /// Called in order when the end is reached.
  std::vector<std::function<void()>> onEndReached;
  /// Operations bound by a scene to the end event, called after `onEndReached`.
  std::vector<Binding> endBindings;
  /// Installs the caller of `endBindings` (until then bindings are reported to the log and
  /// skipped).
  static void setBindingInvoker(BindingInvoker invoker);

  /// Moves the object one frame along the path (see the class comment).
  void onUpdate() override;

  /// Registers what scene files and the driver reach by name.
  static void reflect(TypeBuilder<SplineFollower>& t);

 private:
  void place();
  bool standsAtEnd() const;
  void raiseEnd();
  static BindingInvoker& invoker();

  Ref<Spline> spline_;
  float followSpeed_ = 0;
  bool following_ = true;
  bool reproject_ = false;
  double distance_ = 0;
  Vec2 offset_{0, 0};
  bool applyRotation_ = true;
  bool atEnd_ = false;
  SplineSample sample_;
};

}  // namespace soak
