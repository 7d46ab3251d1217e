// The written-out matrix products must give glm's bits exactly: the drawing places
// every object with them, and a run repeats exactly only if nothing moves by a bit.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/PlainMatrix.h"
#include "platform/core/World.h"

namespace soak {
namespace {

bool sameBits(const Mat4& a, const Mat4& b) {
  return std::memcmp(&a[0][0], &b[0][0], sizeof(Mat4)) == 0;
}

bool sameBits(const Vec3& a, const Vec3& b) {
  return std::memcmp(&a[0], &b[0], sizeof(Vec3)) == 0;
}

struct Placing {
  const char* what;
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

const float kInf = std::numeric_limits<float>::infinity();

// Signed zeros, mirrored and flat scales, turns that are not unit length and numbers far
// apart in size are where a simplified product would lose or change a bit.
const Placing kPlacings[] = {
    {"identity", {0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}},
    {"negative zeros", {-0.0f, -0.0f, -0.0f}, {1, 0, 0, 0}, {-0.0f, 1, -0.0f}},
    {"mirrored",
     {3.5f, -2.25f, 100.0f},
     glm::angleAxis(0.7f, glm::normalize(Vec3(1, 2, 3))),
     {-1.5f, 2, -0.25f}},
    {"flat", {1e-7f, 1e7f, -3}, glm::angleAxis(2.9f, Vec3(0, 1, 0)), {4, 0, 4}},
    {"long turn", {-17.125f, 0.3f, 9.9f}, Quat(0.6f, -0.5f, 0.9f, 0.2f), {0.01f, 300, 7}},
    {"infinite", {kInf, 0, 1}, {1, 0, 0, 0}, {1, kInf, 1}},
};

TEST(PlainMatrix, GivesGlmsBitsForEveryPlacing) {
  for (const Placing& a : kPlacings) {
    SCOPED_TRACE(a.what);
    const Mat4 glmTrs = glm::translate(Mat4(1.0f), a.position) * glm::mat4_cast(a.rotation) *
                        glm::scale(Mat4(1.0f), a.scale);
    const Mat4 trs = plain::trs(a.position, a.rotation, a.scale);
    EXPECT_TRUE(sameBits(trs, glmTrs));
    for (const Placing& b : kPlacings) {
      SCOPED_TRACE(b.what);
      const Mat4 other = glm::translate(Mat4(1.0f), b.position) * glm::mat4_cast(b.rotation) *
                         glm::scale(Mat4(1.0f), b.scale);
      EXPECT_TRUE(sameBits(plain::multiply(glmTrs, other), glmTrs * other));
      EXPECT_TRUE(sameBits(plain::point(glmTrs, b.position), Vec3(glmTrs * Vec4(b.position, 1))));
    }
  }
}

TEST(PlainMatrix, ChainGivesTheTransformsOwnMatrixAndPosition) {
  World world;
  GameObject* parent = nullptr;
  Mat4 world4(1.0f);
  for (const Placing& p : kPlacings) {
    if (std::isinf(p.position.x) || std::isinf(p.scale.y)) continue;
    SCOPED_TRACE(p.what);
    GameObject& g = world.createObject(p.what);
    Transform& t = g.transform();
    if (parent) g.setParent(parent, false);
    t.setLocalPosition(p.position);
    t.setLocalRotation(p.rotation);
    t.setLocalScale(p.scale);
    const Vec3 position = parent ? plain::point(world4, t.localPosition()) : t.localPosition();
    EXPECT_TRUE(sameBits(position, t.position()));
    const Mat4 local = plain::trs(t.localPosition(), t.localRotation(), t.localScale());
    world4 = parent ? plain::multiply(world4, local) : local;
    EXPECT_TRUE(sameBits(world4, t.localToWorld()));
    parent = &g;
  }
}

}  // namespace
}  // namespace soak
