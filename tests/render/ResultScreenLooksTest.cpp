// The level end's own pictures: the multiplier needle turns with its element about
// its pivot, and the leaderboard's flags are drawn in their bands.
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "render/ResultScreenLooks.h"

namespace soak {
namespace {

// Each test starts from one canvas holding a 40 by 200 element whose pivot is the middle of its
// bottom edge. A test sets the sprite and the turn, steps the world, builds a frame and reads the
// positions and colours of its UI vertices.
class ResultScreenLooksTest : public RenderFixture {
 protected:
  ResultScreenLooksTest() {
    GameObject& c = world.createObject("Canvas");
    c.addComponent<Canvas>();
    GameObject& e = world.createObject("Needle", &c);
    rect = &RectTransform::ensureOn(e);
    rect->setSizeDelta({40, 200});
    rect->setPivot({0.5f, 0});
    e.addComponent<Image>().setSprite("Needle");
    element = &e;
  }
  /// The needle's vertices farthest from its pivot, after turning it by `degrees`.
  Vec2 tipAt(float degrees) {
    element->transform().setLocalEulerAngles(Vec3(0, 0, degrees));
    world.step(1.0f / 60.0f);
    DrawList& list = build();
    const Rect r = rect->screenRect();
    // The pivot (0.5, 0) in screen units: halfway across and at the bottom. It repeats the
    // constructor's setPivot(), so the two must change together.
    const Vec2 pivot(r.x + r.width * 0.5f, r.y);
    // Starting at the pivot makes the result a zero vector when nothing is drawn.
    Vec2 best = pivot;
    for (const UiVertex& v : list.ui.vertices) {
      const Vec2 p(v.x, v.y);
      if (glm::length(p - pivot) > glm::length(best - pivot)) best = p;
    }
    return best - pivot;
  }

  RectTransform* rect = nullptr;
  GameObject* element = nullptr;
};

TEST_F(ResultScreenLooksTest, TheNeedleTurnsCounterClockwiseAboutItsPivot) {
  const Vec2 up = tipAt(0);
  EXPECT_NEAR(up.x, 0, 1.0f);
  EXPECT_GT(up.y, 50.0f);
  const Vec2 left = tipAt(30);  // the x2 zone on the left
  // A needle 30 degrees left of upright has its tip at -sin(30), or -0.5 of its length, so -0.3
  // leaves room for its thickness.
  EXPECT_LT(left.x, -0.3f * glm::length(left));
  const Vec2 right = tipAt(330);
  EXPECT_GT(right.x, 0.3f * glm::length(right));
  // Turning about the pivot keeps the tip's distance; turning about any other point would change
  // it.
  EXPECT_NEAR(glm::length(left), glm::length(up), 1.0f);
}

TEST(ResultScreenSprites, OnlyNeedlesAndFlagsAreDrawnHere) {
  EXPECT_TRUE(isResultScreenSprite("Needle"));
  EXPECT_TRUE(isResultScreenSprite("Flag7"));
  EXPECT_TRUE(isResultScreenSprite("flag"));
  EXPECT_FALSE(isResultScreenSprite("MultiplierBar"));
  EXPECT_FALSE(isResultScreenSprite("Row"));
  EXPECT_FALSE(isResultScreenSprite(""));
}

TEST_F(ResultScreenLooksTest, AFlagShowsThreeColouredBandsAndIgnoresTheTurn) {
  element->getComponent<Image>()->setSprite("Flag1");
  // If the flag followed this turn, its top would swing 200 * sin(40), about 129 canvas units,
  // sideways, far beyond the 6 allowed below.
  element->transform().setLocalEulerAngles(Vec3(0, 0, 40));
  world.step(1.0f / 60.0f);
  DrawList& list = build();
  std::vector<std::uint32_t> colours;
  for (const UiVertex& v : list.ui.vertices)
    if (std::find(colours.begin(), colours.end(), v.rgba) == colours.end())
      colours.push_back(v.rgba);
  EXPECT_GE(colours.size(), 4u) << "a backing and three bands";
  const Rect r = rect->screenRect();
  for (const UiVertex& v : list.ui.vertices) {
    EXPECT_GE(v.x, r.x - 6);
    EXPECT_LE(v.x, r.x + r.width + 6);
  }
}

}  // namespace
}  // namespace soak
