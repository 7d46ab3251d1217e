/*
 * Works out where a camera set-up wants the main camera: the follow target's position plus an
 * offset, eased by damping, then a rotation aimed from that position at the look-at target.
 * idealPose answers without the damped state, while advance keeps the damped position from one
 * call to the next, and hasState_ tells it whether to snap or ease. Enabling the component takes
 * an activation stamp from CameraRigSystem, the same system isLive asks for the live set-up.
 */
#include "platform/graphics/VirtualCamera.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Format.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/graphics/CameraRigSystem.h"
#include "platform/graphics/GraphicsTypes.h"

namespace soak {

namespace {
constexpr float kSmall = 1e-6f;
}  // namespace

// activation_, hasState_ and statePosition_ keep their defaults, so the first advance of a copy
// snaps to its own ideal position. A new setting must be added to this list by hand.
VirtualCamera::VirtualCamera(const VirtualCamera& other)
    : Component(other),
      follow_(other.follow_),
      lookAt_(other.lookAt_),
      followOffset_(other.followOffset_),
      offsetSpace_(other.offsetSpace_),
      damping_(other.damping_),
      fieldOfView_(other.fieldOfView_),
      priority_(other.priority_) {}

void VirtualCamera::setDamping(float seconds) {
  // Infinity is refused too: dt / damping_ would be 0 and the camera would never close the gap.
  if (!(seconds >= 0.0f) || !std::isfinite(seconds))
    format::throwInvalidArgument(
        {"camera damping must be 0 or more seconds, got ", format::number(seconds)});
  damping_ = seconds;
}

void VirtualCamera::setFieldOfView(float degrees) {
  if (!(degrees > 0.0f && degrees < 180.0f))
    format::throwInvalidArgument(
        {"virtual camera field of view must be inside (0, 180), got ", format::number(degrees)});
  fieldOfView_ = degrees;
}

bool VirtualCamera::isLive() const {
  const auto* rig = world().findSystem<CameraRigSystem>();
  return rig && rig->liveCamera() == this;
}

Vec3 VirtualCamera::idealPosition() const {
  const GameObject* target = follow_.get();
  if (!target) return transform().position();
  const Transform& t = target->transform();
  if (offsetSpace_ == FollowOffsetSpace::World) return t.position() + followOffset_;
  // The target's heading only: its forward laid flat.
  Vec3 flat = t.forward();
  flat.y = 0.0f;
  // A target facing straight up or down has no heading, so the offset is then applied along the
  // world axes.
  const Quat heading =
      glm::length(flat) > kSmall ? mathf::lookRotation(flat, vec::up) : identityRotation();
  return t.position() + heading * followOffset_;
}

Quat VirtualCamera::rotationFrom(const Vec3& position) const {
  if (const GameObject* target = lookAt_.get()) {
    const Vec3 dir = target->transform().position() - position;
    // A camera standing on its target has no direction to look in, so it keeps its own rotation.
    if (glm::length(dir) > kSmall) return mathf::lookRotation(dir, vec::up);
  }
  return transform().rotation();
}

CameraPose VirtualCamera::idealPose() const {
  const Vec3 p = idealPosition();
  return {p, rotationFrom(p), fieldOfView_};
}

CameraPose VirtualCamera::advance(float dt) {
  const Vec3 ideal = idealPosition();
  if (!hasState_ || damping_ <= 0.0f) {
    statePosition_ = ideal;
    hasState_ = true;
  } else if (dt > 0.0f) {
    // What is left of the gap after dt: 1% after `damping` seconds, whatever the frame rate.
    const float left = std::pow(0.01f, dt / damping_);
    // With damping 2 and dt 1, left is 0.01^0.5 = 0.1, so a gap of 5 units shrinks to 0.5.
    statePosition_ = ideal + (statePosition_ - ideal) * left;
  }
  // Aimed from the damped position, so a lagging camera still looks at its target.
  return {statePosition_, rotationFrom(statePosition_), fieldOfView_};
}

void VirtualCamera::onEnabled() {
  activation_ = world().system<CameraRigSystem>().activate(*this);
}

void VirtualCamera::reflect(TypeBuilder<VirtualCamera>& t) {
  t.property<Ref<GameObject>>("follow", &VirtualCamera::follow, &VirtualCamera::setFollow)
      .property<Ref<GameObject>>("lookAt", &VirtualCamera::lookAt, &VirtualCamera::setLookAt)
      .property<Vec3>("followOffset", &VirtualCamera::followOffset, &VirtualCamera::setFollowOffset)
      .property<FollowOffsetSpace>(
          "offsetSpace", &VirtualCamera::offsetSpace,
          [](VirtualCamera& v, const FollowOffsetSpace& s) {
            v.setOffsetSpace(detail::namedGraphicsEnum(s, 2, "0 World, 1 TargetLocal"));
          })
      .property<float>("damping", &VirtualCamera::damping, &VirtualCamera::setDamping)
      .property<float>("fieldOfView", &VirtualCamera::fieldOfView, &VirtualCamera::setFieldOfView)
      .property<int>("priority", &VirtualCamera::priority, &VirtualCamera::setPriority)
      .property<bool>("isLive", &VirtualCamera::isLive)
      .op("ResetState", &VirtualCamera::resetState);
}

}  // namespace soak
