#include "platform/spline/SplineProjector.h"

#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"

namespace soak {

bool SplineProjector::projectNow() {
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

}  // namespace soak
