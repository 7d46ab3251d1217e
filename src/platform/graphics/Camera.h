#pragma once
// A view into the world: lens settings, the matrices a renderer draws with, and
// conversions between world points and screen pixels.
//
// Conventions. View space is left-handed like the world: x right, y up, z
// forward (the camera looks along its own +z). The projection maps view space
// to OpenGL-style clip space: after the divide by w, x and y run from -1 (left,
// bottom) to 1 (right, top) and depth from -1 at the near plane to 1 at the far
// plane; w is the view-space depth. A renderer on such an API draws with
// projection * view as it stands (depth test "less", near to far).

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace soak {

class World;
template <class C>
class TypeBuilder;

/// A half-line from `origin` along the unit vector `direction`.
struct ScreenRay {
  Vec3 origin{0, 0, 0};     ///< start, on the near plane
  Vec3 direction{0, 0, 1};  ///< unit length
  Vec3 at(float distance) const { return origin + direction * distance; }  ///< a point along it
};

/// A camera component. Its pose is its object's world position and rotation
/// (scale is ignored); its picture fills the world's screen.
class Camera : public Component {
  SOAK_COMPONENT(Camera)
  /// The tag that marks the main camera's object.
  static constexpr std::string_view kMainCameraTag = "MainCamera";

  /// The main camera: the enabled camera on the first object active in the
  /// hierarchy that is tagged "MainCamera"; null when there is none.
  static Camera* main(const World& world);

  // Lens. Setters throw std::invalid_argument for values outside their range.
  /// Vertical field of view in degrees, inside (0, 180).
  float fieldOfView() const { return fieldOfView_; }
  void setFieldOfView(float degrees);
  /// Distance to the near plane, above 0.
  float nearClip() const { return near_; }
  void setNearClip(float distance);
  /// Distance to the far plane, beyond the near plane.
  float farClip() const { return far_; }
  void setFarClip(float distance);
  /// Orthographic cameras draw without perspective.
  bool orthographic() const { return orthographic_; }
  void setOrthographic(bool ortho) { orthographic_ = ortho; }
  /// Half the height of an orthographic view in world units, above 0.
  float orthographicSize() const { return orthographicSize_; }
  void setOrthographicSize(float halfHeight);
  /// The colour the picture is cleared to.
  const Color& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(const Color& c) { backgroundColor_ = c; }

  /// Screen width over height (1 for a screen without height).
  float aspect() const;
  /// World to view space.
  Mat4 viewMatrix() const;
  /// View space to clip space (see the conventions at the top of this file).
  Mat4 projectionMatrix() const;

  /// A world point as pixels from the bottom left of the screen, with z the depth
  /// along the camera's forward axis (negative for points behind the camera).
  Vec3 worldToScreen(const Vec3& world) const;
  /// The world point at pixel (x, y) and depth z in front of the camera.
  Vec3 screenToWorld(const Vec3& screen) const;
  /// The ray from the near plane through a pixel (from the bottom left).
  ScreenRay screenToWorldRay(const Vec2& pixels) const;

  /// Registers what scene files and the driver reach by name.
  static void reflect(TypeBuilder<Camera>& t);

 private:
  Vec2 screenSize() const;
  /// Half width and half height of the view at depth 1 (perspective) or in all (orthographic).
  Vec2 halfExtent() const;

  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  Color backgroundColor_{0.19f, 0.3f, 0.47f, 1.0f};
};

}  // namespace soak
