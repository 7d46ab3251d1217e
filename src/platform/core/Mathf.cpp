/*
 * Provides scalar, angle, rotation, vector and colour arithmetic as pure functions with no state.
 * Interpolation runs through clamp01, so a t outside 0..1 stops at an end, except in
 * lerpUnclamped. The angle helpers build on repeat, and fromEuler and toEuler must keep the same
 * yaw, pitch, roll order or angles stop reading back.
 */
#include "platform/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace soak::mathf {

float clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float inverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return clamp01((v - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float repeat(float v, float length) {
  // Floor, unlike truncation, wraps negatives upward: repeat(-30, 360) is -30 + 360 = 330.
  float r = v - std::floor(v / length) * length;
  // Rounding can land exactly on `length`; the range is half-open.
  return r >= length ? 0.0f : std::max(r, 0.0f);
}

float pingPong(float v, float length) {
  float r = repeat(v, length * 2.0f);
  // Folds a doubled period: v 3 with length 2 gives r 3, then 2 - |3 - 2| = 1.
  return length - std::fabs(r - length);
}

bool approximately(float a, float b) {
  return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

float normalizeAngle(float degrees) { return repeat(degrees, 360.0f); }

float deltaAngle(float from, float to) {
  // From 10 to 350 the wrapped difference is 340, which becomes -20.
  float d = repeat(to - from, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}

float lerpAngle(float from, float to, float t) { return from + deltaAngle(from, to) * clamp01(t); }

Vec3 lerpAngles(const Vec3& from, const Vec3& to, float t) {
  return {lerpAngle(from.x, to.x, t), lerpAngle(from.y, to.y, t), lerpAngle(from.z, to.z, t)};
}

Quat angleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quat fromEuler(const Vec3& d) {
  // Applied to a vector right to left: roll, then pitch, then yaw.
  return angleAxis(d.y, vec::up) * angleAxis(d.x, vec::right) * angleAxis(d.z, vec::forward);
}

Vec3 toEuler(const Quat& q) {
  // The matrix is Ry * Rx * Rz; its elements give the three angles back.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm is column-major: m[col][row].
  float m12 = m[2][1];
  float pitch, yaw, roll;
  // With the pitch at 90 degrees up or down, yaw and roll turn about the same axis and cannot be
  // told apart, so roll is set to 0 and yaw carries the whole turn.
  if (m12 < -0.99999f || m12 > 0.99999f) {
    pitch = m12 < 0 ? kPi / 2 : -kPi / 2;
    roll = 0.0f;
    yaw = std::atan2(-m[0][2], m[0][0]);
  } else {
    pitch = std::asin(-m12);
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  }
  // Rounded to a ten-thousandth of a degree (about float precision near 360),
  // so that 25 reads back as 25 rather than 24.999998.
  auto tidy = [](float radians) {
    // Rounding comes before wrapping, so -0.00001 becomes 0 rather than a value just under 360.
    float d = std::round(radians * kRad2Deg * 10000.0f) / 10000.0f;
    return normalizeAngle(d);
  };
  return {tidy(pitch), tidy(yaw), tidy(roll)};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 f = normalized(forward);
  if (glm::length(f) < 1e-6f) return identityRotation();
  // Left-handed basis: right = up x forward.
  Vec3 r = glm::cross(up, f);
  // An up parallel to forward leaves no right axis, so world z stands in for up; when forward also
  // lies along z, x becomes the right axis.
  if (glm::length(r) < 1e-6f) r = glm::cross(vec::forward, f);
  if (glm::length(r) < 1e-6f) r = vec::right;
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: where x, y and z go
  return glm::normalize(glm::quat_cast(m));
}

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }

float angleBetween(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, hence the absolute value; the cap at 1 keeps rounding from
  // making acos return NaN.
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
  Vec3 d = target - current;
  float len = glm::length(d);
  // The zero test matters for a negative maxDistance, where it still prevents a division by zero.
  if (len <= maxDistance || len == 0.0f) return target;
  return current + d / len * maxDistance;
}

float distance(const Vec3& a, const Vec3& b) { return glm::length(b - a); }
float magnitude(const Vec3& v) { return glm::length(v); }

Vec3 normalized(const Vec3& v) {
  float len = glm::length(v);
  return len > 1e-12f ? v / len : Vec3(0);
}

Color lerp(const Color& a, const Color& b, float t) {
  t = clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace soak::mathf
