/*
 * Finds the path point nearest to a target, keeps it as the latest result and, if asked, moves the
 * projector's own object there. The reflected position, tangent, distance and percent read that
 * kept result, so they are as old as the last projection.
 */
#include "platform/spline/SplineProjector.h"

#include "platform/core/Mathf.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace soak {

bool SplineProjector::projectNow() {
  // Without a path the previous result and hasResult_ stay as they were.
  if (!spline) return false;
  GameObject& target = projectTarget ? *projectTarget : gameObject();
  result_ = spline->project(target.transform().position());
  hasResult_ = true;
  if (applyPosition) {
    transform().setPosition(result_.position);
    if (applyRotation) transform().setRotation(mathf::lookRotation(result_.tangent, result_.up));
  }
  return true;
}

void SplineProjector::reflect(TypeBuilder<SplineProjector>& t) {
  using P = SplineProjector;
  t.field("spline", &P::spline)
      .field("projectTarget", &P::projectTarget)
      .field("applyPosition", &P::applyPosition)
      .field("applyRotation", &P::applyRotation)
      .property<bool>("hasResult", &P::hasResult)
      .property<Vec3>("position", [](const P& p) { return p.result().position; })
      .property<Vec3>("tangent", [](const P& p) { return p.result().tangent; })
      .property<double>("distance", [](const P& p) { return p.result().distance; })
      .property<double>("percent", [](const P& p) { return p.result().percent; })
      .op("ProjectNow", &P::projectNow);
}

}  // namespace soak
