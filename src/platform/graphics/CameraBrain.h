#pragma once
// Puts the main camera where the live virtual camera says, blending between set-ups.

#include "platform/core/Component.h"
#include "platform/graphics/VirtualCamera.h"

namespace soak {

template <class C>
class TypeBuilder;

/// The follow-camera rig's part on the main camera. Every frame, after every
/// other update, it moves its object (and the field of view of a Camera on it)
/// to the live virtual camera's pose. When the live set-up changes it blends from
/// where the camera was to the new set-up over the default blend (ease in-out, on
/// game time); the first live set-up it sees is taken at once, with no blend.
/// With no live set-up the camera stays where it is.
class CameraBrain : public Component {
  SOAK_COMPONENT(CameraBrain)
  /// When the brain moves the camera.
  enum class UpdateMode {
    LateFrame,    ///< once a frame, after the after-every-frame callbacks
    PhysicsStep,  ///< in each physics step, after the every-physics-step callbacks
  };
  /// Seconds of a blend unless told otherwise.
  static constexpr float kDefaultBlend = 0.5f;

  /// Seconds a change of set-up takes to blend; 0 cuts. Throws std::invalid_argument when negative.
  float defaultBlend() const { return defaultBlend_; }
  void setDefaultBlend(float seconds);
  UpdateMode updateMode() const { return updateMode_; }
  void setUpdateMode(UpdateMode mode) { updateMode_ = mode; }

  /// The set-up the camera is following (or blending to); null when none is live.
  VirtualCamera* liveCamera() const { return current_.get(); }
  /// True while a change of set-up is being blended.
  bool isBlending() const { return blending_; }
  /// Share of the blend's time gone, 0..1 (1 when not blending).
  float blendProgress() const;

  /// One update of `dt` seconds of game time; the rig calls it at the chosen moment.
  void advance(float dt);

  /// The blend curve: slow at both ends, 0.5 half-way.
  static float easeInOut(float t);

  void onEnabled() override;

  /// Registers what scene files and the driver reach by name.
  static void reflect(TypeBuilder<CameraBrain>& t);

 private:
  CameraPose currentPose() const;
  void apply(const CameraPose& pose);

  float defaultBlend_ = kDefaultBlend;
  UpdateMode updateMode_ = UpdateMode::LateFrame;
  Ref<VirtualCamera> current_;
  bool hadLive_ = false;  // a set-up was live at the previous update
  bool blending_ = false;
  Ref<VirtualCamera> from_;  // the set-up blended away from, while it is still followed
  CameraPose fromPose_;      // its last pose, or the camera's pose frozen at the change
  float elapsed_ = 0.0f;
  float duration_ = 0.0f;
};

}  // namespace soak
