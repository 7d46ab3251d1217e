#pragma once
// Matrix products for the per-object work of a frame, written out in plain
// numbers: the size-optimised browser build calls out for every vector
// operation of glm's forms, and these run for every object each frame (its
// world matrix, and every drawn one's).
// Each gives the same bits as glm's form (the same operations in the same
// order, signed zeros included).

#include "platform/core/MathTypes.h"

namespace soak::plain {

/// `a * b`, as glm's product.
inline Mat4 multiply(const Mat4& a, const Mat4& b) {
  Mat4 out;
  const float* pa = &a[0][0];
  const float* pb = &b[0][0];
  float* po = &out[0][0];
  for (int c = 0; c < 4; ++c) {
    const float b0 = pb[c * 4], b1 = pb[c * 4 + 1], b2 = pb[c * 4 + 2], b3 = pb[c * 4 + 3];
    for (int r = 0; r < 4; ++r)
      po[c * 4 + r] = ((pa[r] * b0 + pa[4 + r] * b1) + pa[8 + r] * b2) + pa[12 + r] * b3;
  }
  return out;
}

/// `Vec3(m * Vec4(p, 1))`, as glm's product.
inline Vec3 point(const Mat4& m, const Vec3& p) {
  const float* pm = &m[0][0];
  Vec3 out;
  for (int r = 0; r < 3; ++r)
    out[r] = (pm[r] * p.x + pm[4 + r] * p.y) + (pm[8 + r] * p.z + pm[12 + r]);
  return out;
}

/// `translate(1, position) * mat4_cast(rotation) * scale(1, scale)`, as glm's forms give it.
inline Mat4 trs(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  // glm's translate and scale multiply the identity's columns out, which leaves signed zeros
  // where a plain copy would not.
  Mat4 t(1.0f);
  float* pt = &t[0][0];
  for (int r = 0; r < 4; ++r) {
    const float one = r == 3 ? 1.0f : 0.0f;
    const float e0 = r == 0 ? 1.0f : 0.0f, e1 = r == 1 ? 1.0f : 0.0f, e2 = r == 2 ? 1.0f : 0.0f;
    pt[12 + r] = ((e0 * position.x + e1 * position.y) + e2 * position.z) + one;
  }
  Mat4 s(1.0f);
  float* ps = &s[0][0];
  const float k[3] = {scale.x, scale.y, scale.z};
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 4; ++r) ps[c * 4 + r] = (r == c ? 1.0f : 0.0f) * k[c];
  return multiply(multiply(t, glm::mat4_cast(rotation)), s);
}

}  // namespace soak::plain
