/*
 * Moves the camera object to the live virtual camera's pose, easing over when the live one
 * changes. Each advance asks the rig system which set-up is live, starts or restarts a blend if
 * that differs from current_, then applies either the new pose or a mix of it with fromPose_.
 * onEnabled clears the blend state and registers the brain with the rig system, which has to
 * happen before the system can drive it.
 */
#include "platform/graphics/CameraBrain.h"

#include <stdexcept>
#include <string>

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/CameraRigSystem.h"
#include "platform/graphics/GraphicsTypes.h"

namespace soak {

void CameraBrain::setDefaultBlend(float seconds) {
  // Written as a negated comparison so that NaN is refused along with negative values.
  if (!(seconds >= 0.0f) || !std::isfinite(seconds))
    format::throwInvalidArgument(
        {"camera blend must be 0 or more seconds, got ", format::number(seconds)});
  defaultBlend_ = seconds;
}

float CameraBrain::blendProgress() const {
  return blending_ && duration_ > 0.0f ? mathf::clamp01(elapsed_ / duration_) : 1.0f;
}

float CameraBrain::easeInOut(float t) {
  t = mathf::clamp01(t);
  // At t = 0.25 this gives 0.0625 * 2.5 = 0.15625, behind linear time; the slope is zero at both
  // ends.
  return t * t * (3.0f - 2.0f * t);
}

void CameraBrain::onEnabled() {
  // A brain switched back on takes the live set-up at once, as at start-up.
  hadLive_ = false;
  blending_ = false;
  current_.reset();
  from_.reset();
  world().system<CameraRigSystem>().addBrain(*this);
}

CameraPose CameraBrain::currentPose() const {
  // The field of view from fromPose_ stands only when the object has no Camera to read it from.
  CameraPose pose{transform().position(), transform().rotation(), fromPose_.fieldOfView};
  if (const auto* cam = gameObject().getComponent<Camera>()) pose.fieldOfView = cam->fieldOfView();
  return pose;
}

void CameraBrain::apply(const CameraPose& pose) {
  transform().setPosition(pose.position);
  transform().setRotation(pose.rotation);
  if (auto* cam = gameObject().getComponent<Camera>()) cam->setFieldOfView(pose.fieldOfView);
}

void CameraBrain::advance(float dt) {
  VirtualCamera* live = world().system<CameraRigSystem>().liveCamera();
  if (!live) {
    current_.reset();
    from_.reset();
    hadLive_ = false;
    blending_ = false;
    return;
  }

  // A destroyed set-up reads as null from current_, so its replacement also counts as a change and
  // blends from the frozen pose.
  if (!hadLive_ || live != current_.get()) {
    if (hadLive_ && defaultBlend_ > 0.0f) {
      // Blend from where the camera stands. The old set-up is still followed when
      // the camera was settled on it; a change in mid-blend starts from the frozen pose.
      VirtualCamera* previous = blending_ ? nullptr : current_.get();
      from_ = Ref<VirtualCamera>(previous);
      fromPose_ = currentPose();
      blending_ = true;
      elapsed_ = 0.0f;
      // The length is copied, so changing the default blend during a blend affects only the next
      // one. It is above 0 here, which the division below relies on.
      duration_ = defaultBlend_;
    } else {
      blending_ = false;
      from_.reset();
    }
    live->resetState();
    current_ = Ref<VirtualCamera>(live);
    hadLive_ = true;
  }

  const CameraPose to = live->advance(dt);
  if (!blending_) {
    apply(to);
    return;
  }

  // The frame that sees the change counts towards the blend.
  elapsed_ += dt;
  // While the old set-up exists it keeps moving and the blend starts from its latest pose; once it
  // is gone, fromPose_ holds the last one.
  if (VirtualCamera* from = from_.get()) fromPose_ = from->advance(dt);
  const float t = elapsed_ / duration_;
  if (t >= 1.0f) {
    blending_ = false;
    from_.reset();
    apply(to);
    return;
  }
  // With a 0.5 s blend and steps of 0.1 s, the first update has t = 0.2 and e = 0.104.
  const float e = easeInOut(t);
  apply({mathf::lerp(fromPose_.position, to.position, e),
         mathf::slerp(fromPose_.rotation, to.rotation, e),
         mathf::lerp(fromPose_.fieldOfView, to.fieldOfView, e)});
}

void CameraBrain::reflect(TypeBuilder<CameraBrain>& t) {
  t.property<float>("defaultBlend", &CameraBrain::defaultBlend, &CameraBrain::setDefaultBlend)
      .property<UpdateMode>(
          "updateMode", &CameraBrain::updateMode,
          [](CameraBrain& b, const UpdateMode& m) {
            b.setUpdateMode(detail::namedGraphicsEnum(m, 2, "0 LateFrame, 1 PhysicsStep"));
          })
      .property<Ref<VirtualCamera>>(
          "liveCamera", [](const CameraBrain& b) { return Ref<VirtualCamera>(b.liveCamera()); })
      .property<bool>("isBlending", &CameraBrain::isBlending)
      .property<float>("blendProgress", &CameraBrain::blendProgress);
}

}  // namespace soak
