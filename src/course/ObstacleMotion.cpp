/*
 * Turns and sways an object each frame, both relative to the pose that onStart records.
 */
#include "course/ObstacleMotion.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"

namespace soak {

void ObstacleMotion::onStart() {
  const Transform& t = gameObject().transform();
  origin_ = t.localPosition();
  across_ = t.localRotation() * Vec3(1, 0, 0);
}

void ObstacleMotion::onUpdate() {
  const float dt = world().time().deltaTime;
  // A paused frame adds no time, so the motion resumes where it stopped.
  if (dt <= 0) return;
  elapsed_ += dt;
  Transform& t = gameObject().transform();
  if (spin != 0 && std::isfinite(spin)) {
    t.setLocalRotation(t.localRotation() * mathf::angleAxis(spin * dt, Vec3(0, 1, 0)));
  }
  if (sway != 0 && swayPeriod > 0 && std::isfinite(sway)) {
    const float a = 2 * mathf::kPi * (elapsed_ / swayPeriod + swayPhase);
    // Computed from origin_ rather than added to the last position, so no error builds up. With
    // sway 2, period 4 and phase 0.25, one elapsed second gives an angle of pi and puts the object
    // back at its origin.
    t.setLocalPosition(origin_ + across_ * (sway * std::sin(a)));
  }
}

void ObstacleMotion::reflect(TypeBuilder<ObstacleMotion>& t) {
  t.field("spin", &ObstacleMotion::spin)
      .field("sway", &ObstacleMotion::sway)
      .field("swayPeriod", &ObstacleMotion::swayPeriod)
      .field("swayPhase", &ObstacleMotion::swayPhase);
}

}  // namespace soak
