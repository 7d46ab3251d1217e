#include "platform/nav/WalkableRegion.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

namespace soak {
namespace {

using P = WalkableRegion::Point;

// A U of ground: two arms (x 0..4 and 8..12, z 0..12) joined by a base (z 0..4),
// as one non-convex polygon wound clockwise.
WalkableRegion uShape() {
  WalkableRegion r;
  r.addPolygon({{0, 0}, {0, 12}, {4, 12}, {4, 4}, {8, 4}, {8, 12}, {12, 12}, {12, 0}});
  return r;
}

// An L made of two overlapping rectangles.
WalkableRegion lShape() {
  WalkableRegion r;
  r.addPolygon({{0, 0}, {10, 0}, {10, 2}, {0, 2}});
  r.addPolygon({{0, 0}, {2, 0}, {2, 10}, {0, 10}});
  return r;
}

TEST(WalkableRegionTest, InsideNearestAndLineOfSight) {
  WalkableRegion u = uShape();
  struct Case {
    const char* name;
    P point;
    bool inside;
    P nearest;
  } cases[] = {
      {"in an arm", {2, 10}, true, {2, 10}},
      {"on an edge", {0, 5}, true, {0, 5}},
      {"in the gap, near its floor", {6, 5}, false, {6, 4}},
      {"in the gap, near an arm", {6.5, 8}, false, {8, 8}},
      {"beside the gap near an arm", {5, 10}, false, {4, 10}},
      {"outside a corner", {-3, -4}, false, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(u.contains(c.point), c.inside) << c.name;
    P n = u.nearest(c.point);
    EXPECT_NEAR(n.x, c.nearest.x, 1e-9) << c.name;
    EXPECT_NEAR(n.y, c.nearest.y, 1e-9) << c.name;
  }
  EXPECT_TRUE(u.segmentWalkable({2, 1}, {10, 1}));     // along the base
  EXPECT_FALSE(u.segmentWalkable({2, 10}, {10, 10}));  // across the gap
  EXPECT_TRUE(u.segmentWalkable({0, 0}, {0, 12}));     // along an outer edge
  EXPECT_FALSE(u.segmentWalkable({2, 10}, {6, 5}));    // ends off the ground

  // The joined L: both arms and the shared corner are walkable, the cut corner is not.
  WalkableRegion l = lShape();
  EXPECT_TRUE(l.segmentWalkable({9, 1}, {1, 1}));
  EXPECT_TRUE(l.segmentWalkable({1, 9}, {1, 1}));
  EXPECT_TRUE(l.segmentWalkable({1.5, 1.5}, {1.9, 1.9}));
  EXPECT_FALSE(l.segmentWalkable({9, 1}, {1, 9}));
}

TEST(WalkableRegionTest, PathGoesRoundTheCorners) {
  WalkableRegion u = uShape();
  std::vector<P> corners;
  ASSERT_TRUE(u.findPath({2, 11}, {10, 11}, corners));
  ASSERT_EQ(corners.size(), 3u);  // round the two inner corners of the U
  EXPECT_NEAR(corners[0].x, 4, 0.1);
  EXPECT_NEAR(corners[0].y, 4, 0.1);
  EXPECT_NEAR(corners[1].x, 8, 0.1);
  EXPECT_NEAR(corners[1].y, 4, 0.1);
  EXPECT_EQ(corners[2], P(10, 11));
  P at{2, 11};
  for (const P& c : corners) {
    EXPECT_TRUE(u.segmentWalkable(at, c));
    at = c;
  }

  // In sight: one straight leg.
  ASSERT_TRUE(u.findPath({1, 1}, {11, 2}, corners));
  EXPECT_EQ(corners, (std::vector<P>{{11, 2}}));

  // Two pieces of ground that do not meet have no path between them.
  WalkableRegion apart;
  apart.addPolygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  apart.addPolygon({{5, 0}, {6, 0}, {6, 1}, {5, 1}});
  EXPECT_FALSE(apart.findPath({0.5, 0.5}, {5.5, 0.5}, corners));

  // Across the L's joined rectangles.
  WalkableRegion l = lShape();
  ASSERT_TRUE(l.findPath({9, 1}, {1, 9}, corners));
  EXPECT_GE(corners.size(), 2u);
  at = {9, 1};
  for (const P& c : corners) {
    EXPECT_TRUE(l.segmentWalkable(at, c));
    at = c;
  }
}

TEST(WalkableRegionTest, BadPolygonsAreRefused) {
  WalkableRegion r;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_THROW(r.addPolygon({{0, 0}, {1, 0}}), std::invalid_argument);
  EXPECT_THROW(r.addPolygon({{0, 0}, {1, 0}, {2, 0}}), std::invalid_argument);
  EXPECT_THROW(r.addPolygon({{0, 0}, {1, nan}, {2, 1}}), std::invalid_argument);
  EXPECT_TRUE(r.empty());
}

}  // namespace
}  // namespace soak
