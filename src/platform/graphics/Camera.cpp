/*
 * Implements the camera's lens checks, its view and projection matrices and the conversions
 * between world points and screen pixels. The lens setters throw before storing anything, so a
 * refused value leaves the old one in force. Both matrices are rebuilt from the current transform,
 * lens and screen size on every call, with nothing cached. halfExtent feeds the projection matrix
 * and screenToWorld alike, which keeps the two directions of conversion consistent.
 */
#include "platform/graphics/Camera.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/graphics/GraphicsTypes.h"

namespace soak {

namespace {
void require(bool ok, const char* setting, float value, const char* range) {
  if (!ok)
    format::throwInvalidArgument(
        {"camera ", setting, " must be ", range, ", got ", format::number(value)});
}

// Looks through every camera on the object, since the first may be disabled while a later one is
// enabled.
Camera* enabledCameraOn(const GameObject& g) {
  for (Camera* c : g.getComponents<Camera>())
    if (c->enabled()) return c;
  return nullptr;
}
}  // namespace

Camera* Camera::main(const World& world) {
  // The common case, one tagged object, needs no list.
  GameObject* first = world.findWithTag(kMainCameraTag);
  if (!first) return nullptr;
  if (auto* c = first->getComponent<Camera>(); c && c->enabled()) return c;
  // Reached when the first tagged object's first camera is missing or disabled; a second camera on
  // that object or another tagged object may still serve.
  for (GameObject* g : world.findAllWithTag(kMainCameraTag))
    if (Camera* c = enabledCameraOn(*g)) return c;
  return nullptr;
}

void Camera::setFieldOfView(float degrees) {
  // NaN fails both comparisons, so it is refused too.
  require(degrees > 0.0f && degrees < 180.0f, "field of view", degrees, "inside (0, 180)");
  fieldOfView_ = degrees;
}

void Camera::setNearClip(float distance) {
  // Each plane is checked against the other's current value, so order matters when both move:
  // going from 0.3 and 1000 to 2000 and 5000 needs the far plane set first.
  require(distance > 0.0f && distance < far_, "near plane", distance,
          "above 0 and before the far plane");
  near_ = distance;
}

void Camera::setFarClip(float distance) {
  require(distance > near_ && std::isfinite(distance), "far plane", distance,
          "beyond the near plane");
  far_ = distance;
}

void Camera::setOrthographicSize(float halfHeight) {
  require(halfHeight > 0.0f && std::isfinite(halfHeight), "orthographic size", halfHeight,
          "above 0");
  orthographicSize_ = halfHeight;
}

Vec2 Camera::screenSize() const {
  const Screen& s = world().screen();
  return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

float Camera::aspect() const {
  const Vec2 size = screenSize();
  return size.y > 0.0f && size.x > 0.0f ? size.x / size.y : 1.0f;
}

Vec2 Camera::halfExtent() const {
  const float halfHeight =
      orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * 0.5f * mathf::kDeg2Rad);
  // Width follows from height, so a wider screen shows more at the sides and the same amount
  // vertically.
  return {halfHeight * aspect(), halfHeight};
}

Mat4 Camera::viewMatrix() const {
  // The inverse of the camera's placement without scale: turn back, then move back.
  const Mat4 turnBack = glm::mat4_cast(glm::conjugate(transform().rotation()));
  Mat4 view = turnBack;
  // The position is in world axes, so it must be turned as well; the result maps a point p to
  // turnBack * (p - position).
  view[3] = turnBack * Vec4(-transform().position(), 1.0f);
  return view;
}

Mat4 Camera::projectionMatrix() const {
  // glm matrices are column-major: m[column][row].
  const Vec2 half = halfExtent();
  const float n = near_, f = far_;
  Mat4 p(0.0f);
  p[0][0] = 1.0f / half.x;
  p[1][1] = 1.0f / half.y;
  if (orthographic_) {
    p[2][2] = 2.0f / (f - n);
    p[3][2] = -(f + n) / (f - n);
    p[3][3] = 1.0f;
  } else {
    // With n = 1 and f = 3 these are 2 and -3: depth 1 gives (2 - 3) / 1 = -1 and depth 3 gives (6
    // - 3) / 3 = 1.
    p[2][2] = (f + n) / (f - n);
    p[3][2] = -2.0f * f * n / (f - n);
    p[2][3] = 1.0f;  // w = view depth
  }
  return p;
}

Vec3 Camera::worldToScreen(const Vec3& world) const {
  const Vec4 view = viewMatrix() * Vec4(world, 1.0f);
  const Vec4 clip = projectionMatrix() * view;
  float w = orthographic_ ? 1.0f : clip.w;
  // A point in the camera's own plane projects to infinity; keep it finite and on its side.
  if (std::fabs(w) < 1e-12f) w = std::signbit(w) ? -1e-12f : 1e-12f;
  const Vec2 ndc{clip.x / w, clip.y / w};
  const Vec2 size = screenSize();
  // Depth comes from view space, not from the divided clip value, so screenToWorld can take this
  // result back as it is.
  return {(ndc.x + 1.0f) * 0.5f * size.x, (ndc.y + 1.0f) * 0.5f * size.y, view.z};
}

Vec3 Camera::screenToWorld(const Vec3& screen) const {
  const Vec2 size = screenSize();
  // Undoes the pixel mapping: x = 480 on a screen 1920 wide gives 480 / 1920 * 2 - 1 = -0.5. A
  // screen without size counts as its centre, which avoids dividing by zero.
  const Vec2 ndc{size.x > 0.0f ? screen.x / size.x * 2.0f - 1.0f : 0.0f,
                 size.y > 0.0f ? screen.y / size.y * 2.0f - 1.0f : 0.0f};
  const Vec2 half = halfExtent();
  // halfExtent is measured at depth 1 in perspective, so offsets grow with depth; an orthographic
  // view is equally wide at every depth.
  const float scale = orthographic_ ? 1.0f : screen.z;
  const Vec3 view{ndc.x * half.x * scale, ndc.y * half.y * scale, screen.z};
  return transform().position() + transform().rotation() * view;
}

ScreenRay Camera::screenToWorldRay(const Vec2& pixels) const {
  const Vec3 nearPoint = screenToWorld({pixels.x, pixels.y, near_});
  const Vec3 farPoint = screenToWorld({pixels.x, pixels.y, far_});
  return {nearPoint, mathf::normalized(farPoint - nearPoint)};
}

void Camera::reflect(TypeBuilder<Camera>& t) {
  t.property<float>("fieldOfView", &Camera::fieldOfView, &Camera::setFieldOfView)
      .property<float>("nearClip", &Camera::nearClip, &Camera::setNearClip)
      .property<float>("farClip", &Camera::farClip, &Camera::setFarClip)
      .property<bool>("orthographic", &Camera::orthographic, &Camera::setOrthographic)
      .property<float>("orthographicSize", &Camera::orthographicSize, &Camera::setOrthographicSize)
      .property<Color>("backgroundColor", &Camera::backgroundColor, &Camera::setBackgroundColor)
      .property<float>("aspect", &Camera::aspect)
      .op("WorldToScreen", &Camera::worldToScreen)
      .op("ScreenToWorld", &Camera::screenToWorld);
}

}  // namespace soak
