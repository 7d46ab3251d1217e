#pragma once
// Finds, every frame, the point of a spline nearest to a target.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/spline/Spline.h"

namespace soak {

template <class C>
class TypeBuilder;

/// Projects a target onto a spline: every frame, in the after-every-frame
/// callback (so it sees where followers, routines and tweens have put the
/// target this frame), and once before the first frame so that the result is
/// ready for the first every-frame callbacks. Optionally moves its own object
/// to the projected point.
class SplineProjector : public Component {
  SOAK_COMPONENT(SplineProjector)

  SplineProjector() = default;
  /// A projector of `target` (its own object when none) onto `spline`.
  explicit SplineProjector(Ref<Spline> path, Ref<GameObject> target = nullptr)
      : spline(std::move(path)), projectTarget(std::move(target)) {}

  /// The path projected onto, or none.
  Ref<Spline> spline;
  /// The object projected; none (or destroyed) means the projector's own object.
  Ref<GameObject> projectTarget;
  /// Moves the projector's own object to the projected point (off by default).
  bool applyPosition = false;
  /// With `applyPosition`, also turns the object to face along the path (off by default).
  bool applyRotation = false;

  /// Projects now and returns whether there was a path to project onto.
  bool projectNow();
  /// The latest projection (position, tangent, up, distance, percent).
  const SplineSample& result() const { return result_; }
  /// True once a projection has been made.
  bool hasResult() const { return hasResult_; }

  /// Projects once, so that the first every-frame callbacks find a result.
  void onStart() override { projectNow(); }
  /// Projects after the frame's movement.
  void onLateUpdate() override { projectNow(); }

  /// Registers what scene files and the driver reach by name.
  static void reflect(TypeBuilder<SplineProjector>& t);

 private:
  SplineSample result_;
  bool hasResult_ = false;
};

}  // namespace soak
