/*
 * Checks the world-wide search for the nearest walkable point, which looks over the NavArea
 * components in play. A query gives a point, a largest distance and optionally a mask of area
 * kinds; it answers with a point on the ground or with an empty optional, and throws when the
 * query itself is malformed. The fixture only adds an area to an object and then asks the world
 * for its system, so areas take part without the tests registering them.
 */
#include "platform/nav/NavSystem.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/core/World.h"
#include "platform/nav/NavArea.h"

namespace soak {
namespace {

void expectNear(const Vec3& a, const Vec3& b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Corners of a square centred on the origin, given as x and z; its sides are twice half, so
// square(10) covers 20 x 20.
std::vector<Vec2> square(float half) {
  return {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
}

class NavSystemTest : public ::testing::Test {
 protected:
  NavSystemTest() : island(world.createObject("island")) {
    island.addComponent<NavArea>(square(10), 0.5f);
  }
  NavSystem& nav() { return world.system<NavSystem>(); }

  World world;
  GameObject& island;
};

TEST_F(NavSystemTest, NearestWalkablePoint) {
  const float inf = std::numeric_limits<float>::infinity();
  // The limit applies to the full distance, height included, and a point exactly at the limit
  // counts. "Off a corner" is 3 across, 4 down and 4 along from its answer, about 6.40, so 6.5 is
  // enough; "off the edge, too far" is 5 away and 4.9 is not.
  struct Case {
    const char* name;
    Vec3 point;
    float maxDistance;
    std::optional<Vec3> expected;
  } cases[] = {
      {"on the ground", {3, 0.5f, 4}, 0, Vec3{3, 0.5f, 4}},
      {"above the ground", {3, 2, 4}, 2, Vec3{3, 0.5f, 4}},
      {"too high above", {3, 9, 4}, 5, std::nullopt},
      {"off the edge", {15, 0.5f, 2}, 6, Vec3{10, 0.5f, 2}},
      {"off the edge, too far", {15, 0.5f, 2}, 4.9f, std::nullopt},
      {"off a corner", {13, 4.5f, -14}, 6.5f, Vec3{10, 0.5f, -10}},
      {"any distance", {500, 0, 0}, inf, Vec3{10, 0.5f, 0}},
  };
  for (const Case& c : cases) {
    std::optional<Vec3> got = nav().nearestWalkable(c.point, c.maxDistance);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
    // A row expecting no point is finished once both sides are empty, and reading either would be
    // invalid.
    if (got) expectNear(*got, *c.expected, 1e-5f);
  }
}

TEST_F(NavSystemTest, SeveralIslandsAndWhichAreInPlay) {
  GameObject& far = world.createObject("far island");
  far.transform().setPosition({100, 3, 0});
  auto& farArea = far.addComponent<NavArea>(square(5));
  farArea.setKind(2);

  // Each island answers for the points nearest to it; the far one has moved with its object.
  expectNear(*nav().nearestWalkable({90, 3, 0}, 10), {95, 3, 0}, 1e-4f);
  // The island's edge is exactly 10 away, equal to the limit, and is still found.
  expectNear(*nav().nearestWalkable({20, 0.5f, 0}, 10), {10, 0.5f, 0}, 1e-4f);
  // A mask leaves kinds out.
  EXPECT_FALSE(nav().nearestWalkable({90, 3, 0}, 10, 1u << 0).has_value());
  EXPECT_TRUE(nav().nearestWalkable({90, 3, 0}, 10, farArea.kindBit()).has_value());

  // An island switched off, or destroyed, is out of play.
  far.setActive(false);
  // Only the near island is counted while the far one is off, although its component still exists.
  EXPECT_EQ(nav().areas().size(), 1u);
  EXPECT_FALSE(nav().nearestWalkable({90, 3, 0}, 10).has_value());
  far.setActive(true);
  EXPECT_TRUE(nav().nearestWalkable({90, 3, 0}, 10).has_value());
  world.destroy(island);
  // The counts are read after a step, so the test does not depend on destroy taking hold at once.
  world.step(0.02f);
  EXPECT_EQ(nav().areas().size(), 1u);
  EXPECT_FALSE(nav().nearestWalkable({0, 0.5f, 0}, 10).has_value());
}

TEST_F(NavSystemTest, BadQueriesAndBadAreas) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_THROW(nav().nearestWalkable({0, 0, 0}, -1), std::invalid_argument);
  EXPECT_THROW(nav().nearestWalkable({0, 0, 0}, nan), std::invalid_argument);
  EXPECT_THROW(nav().nearestWalkable({nan, 0, 0}, 1), std::invalid_argument);

  // A second area on the same object, empty from the start, takes the bad settings, so the
  // fixture's own ground stays usable for the last query.
  auto& area = island.addComponent<NavArea>();
  EXPECT_THROW(area.addPolygon({{0, 0}, {1, 1}}), std::invalid_argument);
  // Three corners are enough in number, but these lie on one line and enclose nothing.
  EXPECT_THROW(area.addPolygon({{0, 0}, {1, 1}, {2, 2}}), std::invalid_argument);
  EXPECT_THROW(area.setKind(32), std::out_of_range);
  EXPECT_THROW(area.setHeight(nan), std::invalid_argument);
  EXPECT_TRUE(area.polygons().empty());
  // An area without polygons is simply not ground.
  expectNear(*nav().nearestWalkable({0, 0.5f, 0}, 1), {0, 0.5f, 0}, 1e-6f);
}

TEST(NavSystemEmptyTest, NoGroundNoPoint) {
  World world;
  EXPECT_FALSE(world.system<NavSystem>().nearestWalkable({0, 0, 0}, 100).has_value());
}

}  // namespace
}  // namespace soak
