#pragma once
// Scalar and angle helpers, and the engine's Euler-angle convention:
// degrees, x pitch, y yaw, z roll, applied roll first, then pitch, then yaw.

#include "platform/core/MathTypes.h"

namespace soak::mathf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

float clamp(float v, float lo, float hi);
float clamp01(float v);
float lerp(float a, float b, float t);  ///< t clamped to 0..1
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v);
float moveTowards(float current, float target, float maxDelta);
/// v wrapped into [0, length).
float repeat(float v, float length);
float pingPong(float v, float length);
bool approximately(float a, float b);

/// An angle in degrees brought into [0, 360).
float normalizeAngle(float degrees);
/// The signed shortest difference from `from` to `to`, in (-180, 180].
float deltaAngle(float from, float to);
/// Interpolates the shortest way round (350 towards 10 passes 0); t clamped.
float lerpAngle(float from, float to, float t);
Vec3 lerpAngles(const Vec3& from, const Vec3& to, float t);

/// The rotation for Euler degrees, applied z, then x, then y.
Quat fromEuler(const Vec3& degrees);
/// Euler degrees of a rotation, each in [0, 360).
Vec3 toEuler(const Quat& q);
/// Rotation of `degrees` about `axis`.
Quat angleAxis(float degrees, const Vec3& axis);
/// The rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat lookRotation(const Vec3& forward, const Vec3& up = vec::up);
/// Spherical interpolation, t clamped.
Quat slerp(const Quat& a, const Quat& b, float t);
/// Angle in degrees between two rotations.
float angleBetween(const Quat& a, const Quat& b);

Vec3 lerp(const Vec3& a, const Vec3& b, float t);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance);
float distance(const Vec3& a, const Vec3& b);
float magnitude(const Vec3& v);
Vec3 normalized(const Vec3& v);  ///< zero stays zero
Color lerp(const Color& a, const Color& b, float t);

}  // namespace soak::mathf
