#pragma once
// A camera set-up of the follow-camera rig: where the main camera should stand
// and look while this set-up is live.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"

namespace soak {

template <class C>
class TypeBuilder;

/// A camera placement: position, rotation and vertical field of view.
struct CameraPose {
  Vec3 position{0, 0, 0};     ///< world position
  Quat rotation{1, 0, 0, 0};  ///< world rotation
  float fieldOfView = 60.0f;  ///< vertical, degrees
};

/// How a virtual camera's follow offset is applied to its follow target.
enum class FollowOffsetSpace {
  World,        ///< added as it stands, in world axes
  TargetLocal,  ///< turned with the target's heading (yaw only), so the world's up is kept
};

/// A virtual camera. While it is live (see CameraRigSystem) the main camera's
/// CameraBrain puts the main camera at its pose: the follow target's position
/// plus the follow offset (its own position without a target), looking at the
/// look-at target (its own rotation without one). Switching set-ups is done by
/// activating their objects: the one activated most recently is live.
class VirtualCamera : public Component {
  SOAK_COMPONENT(VirtualCamera)
  VirtualCamera() = default;
  /// A copy is a new set-up: it gets its own activation when it becomes active.
  VirtualCamera(const VirtualCamera& other);

  /// The object whose position the camera follows; none to stay at this object's position.
  const Ref<GameObject>& follow() const { return follow_; }
  void setFollow(Ref<GameObject> target) { follow_ = std::move(target); }
  /// The object the camera looks at; none to keep this object's rotation.
  const Ref<GameObject>& lookAt() const { return lookAt_; }
  void setLookAt(Ref<GameObject> target) { lookAt_ = std::move(target); }

  /// Where the camera stands relative to the follow target; read and written at run time.
  const Vec3& followOffset() const { return followOffset_; }
  void setFollowOffset(const Vec3& offset) { followOffset_ = offset; }
  FollowOffsetSpace offsetSpace() const { return offsetSpace_; }
  void setOffsetSpace(FollowOffsetSpace space) { offsetSpace_ = space; }

  /// Seconds for the camera to close 99% of a sudden gap to its ideal position; 0 is rigid.
  /// Throws std::invalid_argument when negative.
  float damping() const { return damping_; }
  void setDamping(float seconds);
  /// Vertical field of view in degrees, inside (0, 180); throws std::invalid_argument outside.
  float fieldOfView() const { return fieldOfView_; }
  void setFieldOfView(float degrees);
  /// Among active set-ups a higher priority wins before recency; equal by default.
  int priority() const { return priority_; }
  void setPriority(int priority) { priority_ = priority; }

  /// Grows each time the set-up becomes active; 0 before it ever was.
  std::uint64_t activationStamp() const { return activation_; }
  /// True when this is the live set-up of its world.
  bool isLive() const;

  /// The pose the set-up asks for now, without damping.
  CameraPose idealPose() const;
  /// The damped pose after `dt` seconds more; the first call after `resetState` is the ideal pose.
  CameraPose advance(float dt);
  /// Forgets the damped position, so the next `advance` starts at the ideal pose.
  void resetState() { hasState_ = false; }

  void onEnabled() override;

  /// Registers what scene files and the driver reach by name.
  static void reflect(TypeBuilder<VirtualCamera>& t);

 private:
  Vec3 idealPosition() const;
  Quat rotationFrom(const Vec3& position) const;

  Ref<GameObject> follow_;
  Ref<GameObject> lookAt_;
  Vec3 followOffset_{0, 0, 0};
  FollowOffsetSpace offsetSpace_ = FollowOffsetSpace::World;
  float damping_ = 0.0f;
  float fieldOfView_ = 60.0f;
  int priority_ = 10;
  std::uint64_t activation_ = 0;
  bool hasState_ = false;
  Vec3 statePosition_{0, 0, 0};
};

}  // namespace soak
