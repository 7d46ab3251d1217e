#include "app/WebPointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace soak {
namespace {

/// Writes what reaches the game as "down 12,34", "move 5,6" and "up".
class WebPointerTest : public ::testing::Test {
 protected:
  WebPointerTest()
      : pointer(WebPointer::Sink{
            [this](Vec2 p) { seen.push_back("down " + at(p)); },
            [this](Vec2 p) { seen.push_back("move " + at(p)); },
            [this]() { seen.push_back("up"); },
        }) {
    // A phone: 390 x 844 CSS pixels at three pixels each.
    pointer.setCanvas(390, 844, 1170, 2532);
  }
  static std::string at(Vec2 p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  }

  std::vector<std::string> seen;
  WebPointer pointer;
};

TEST_F(WebPointerTest, CssPixelsFromTheTopBecomeCanvasPixelsFromTheBottom) {
  const struct {
    double x, y;
    Vec2 pixels;
  } cases[] = {
      {0, 0, {0, 2532}},           // top left
      {390, 844, {1170, 0}},       // bottom right
      {195, 422, {585, 1266}},     // the middle
      {10.5, 843.5, {31.5, 1.5}},  // fractions of a CSS pixel count on a dense screen
      {-20, 900, {-60, -168}},     // a drag that left the canvas keeps going
  };
  for (const auto& c : cases) {
    Vec2 p = pointer.toPixels(c.x, c.y);
    EXPECT_FLOAT_EQ(p.x, c.pixels.x) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(p.y, c.pixels.y) << c.x << "," << c.y;
  }
  pointer.setCanvas(300, 400, 600, 1000);  // a canvas drawn smaller or larger on each axis
  EXPECT_FLOAT_EQ(pointer.toPixels(150, 100).x, 300);
  EXPECT_FLOAT_EQ(pointer.toPixels(150, 100).y, 750);
}

TEST_F(WebPointerTest, ATouchDragIsOnePointerDownMovesAndUp) {
  pointer.down(7, 100, 800);
  pointer.move(7, 120, 800);
  pointer.move(7, 140, 790);
  EXPECT_TRUE(pointer.isDown());
  EXPECT_EQ(pointer.owner(), 7);
  pointer.up(7);
  EXPECT_FALSE(pointer.isDown());
  EXPECT_EQ(seen, (std::vector<std::string>{"down 300,132", "move 360,132", "move 420,162", "up"}));
}

TEST_F(WebPointerTest, OnlyTheFirstPointerDownSteers) {
  pointer.down(1, 100, 100);
  pointer.down(2, 300, 300);  // a second finger
  pointer.move(2, 310, 300);
  pointer.up(2);
  pointer.move(1, 110, 100);
  pointer.up(1);
  pointer.move(1, 200, 200);  // hovering after the lift moves nothing
  pointer.down(2, 50, 50);    // the next touch after a lift is the new owner
  EXPECT_EQ(seen,
            (std::vector<std::string>{"down 300,2232", "move 330,2232", "up", "down 150,2382"}));
}

TEST_F(WebPointerTest, MovesAndLiftsOfUnknownPointersAreIgnored) {
  pointer.move(3, 10, 10);
  pointer.up(3);
  pointer.up(-1);
  pointer.release();
  pointer.down(-1, 10, 10);  // no id: not a pointer the page knows
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(pointer.isDown());
}

TEST_F(WebPointerTest, ReleaseLiftsAPointerThatWillNeverComeUp) {
  pointer.down(4, 0, 844);
  pointer.release();  // the page was hidden mid-drag
  pointer.up(4);      // the late lift, if it comes, is not a second one
  pointer.down(5, 0, 844);
  EXPECT_EQ(seen, (std::vector<std::string>{"down 0,0", "up", "down 0,0"}));
}

TEST_F(WebPointerTest, ACanvasWithNoSizeYetPassesPixelsThrough) {
  pointer.setCanvas(0, 0, 640, 480);
  Vec2 p = pointer.toPixels(10, 20);
  EXPECT_FLOAT_EQ(p.x, 10);
  EXPECT_FLOAT_EQ(p.y, 460);
}

}  // namespace
}  // namespace soak
