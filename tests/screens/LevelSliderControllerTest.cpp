/*
 * Checks the level progress bar, which takes its progress from two statics, value and maxValue,
 * and its level numbers from the store. The fill is updated as frames run, while the labels are
 * written when the bar is shown. Hiding the bar matters too, because it empties the fill if the
 * progress has been reset. The statics are shared by every bar, so the tests set them before the
 * frame they look at.
 */
#include "screens/LevelSliderController.h"

#include <cmath>
#include <limits>

#include "ScreensTestWorld.h"

namespace soak {
namespace {

class LevelBarTest : public test::ScreensTest {
 protected:
  // The root stays inactive until both labels are set, so the first activation already finds them.
  // The fill image is not handed over: the bar finds it among its children.
  LevelBarTest() {
    root = &world.createObject("LevelBar");
    root->setActive(false);
    fill = &world.createObject("Fill", root).addComponent<Image>();
    fill->setType(Image::Type::Filled);
    current = &label("Current", root);
    next = &label("Next", root);
    bar = &root->addComponent<LevelSliderController>();
    set(*bar, "currentLevelText", Ref<GameObject>(current));
    set(*bar, "nextLevelText", Ref<GameObject>(next));
  }

  GameObject* root = nullptr;
  Image* fill = nullptr;
  GameObject* current = nullptr;
  GameObject* next = nullptr;
  LevelSliderController* bar = nullptr;
};

TEST_F(LevelBarTest, TheFillIsTheTubsShareOfTheRoad) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    float value, maxValue, fill;
  };
  // Order matters where the rules meet: 0 of 0 is empty because a value of 0 wins, while 5 of 0 is
  // full. The result is clamped, so 130 of 100 gives 1 and -5 of 100 gives 0, and NaN counts as
  // full instead of reaching the image.
  const Case cases[] = {
      {"the tub at z 0 shows nothing, whatever the length", 0, 0, 0},
      {"half way", 50, 100, 0.5f},
      {"at the bonus start", 100, 100, 1},
      {"past the bonus start the bar stays full", 130, 100, 1},
      {"a road of no length counts as done", 5, 0, 1},
      {"an undefined share counts as done", nan, 100, 1},
      {"an endless road shows nothing", 5, inf, 0},
      {"behind the start shows nothing", -5, 100, 0},
  };
  root->setActive(true);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    LevelSliderController::value = k.value;
    LevelSliderController::maxValue = k.maxValue;
    frame();
    EXPECT_FLOAT_EQ(fill->fillAmount(), k.fill);
  }
}

TEST_F(LevelBarTest, ShowingTheBarWritesTheCurrentAndNextLevel) {
  store().setInt("Level", 7);
  root->setActive(true);
  EXPECT_EQ(textOf(*current), "7");
  EXPECT_EQ(textOf(*next), "8");
  // Changing the store does not touch a visible bar; the new numbers appear when it is hidden and
  // shown again.
  store().setInt("Level", 8);  // the level was completed while the bar was up
  EXPECT_EQ(textOf(*current), "7");
  root->setActive(false);
  root->setActive(true);
  EXPECT_EQ(textOf(*current), "8");
  EXPECT_EQ(textOf(*next), "9");
}

// A damaged or hand-edited save: a level below 1 counts as 1, and the next level
// of the last one there is stays the last one.
TEST_F(LevelBarTest, AStoredLevelOutsideItsRangeShowsSaneNumbers) {
  struct Case {
    int stored;
    const char *current, *next;
  };
  // The largest int has no successor, so the next label repeats it instead of overflowing. The
  // smallest is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
  for (Case c : {Case{-5, "1", "2"}, Case{0, "1", "2"}, Case{-2147483647 - 1, "1", "2"},
                 Case{2147483647, "2147483647", "2147483647"}}) {
    store().setInt("Level", c.stored);
    root->setActive(true);
    EXPECT_EQ(textOf(*current), c.current) << c.stored;
    EXPECT_EQ(textOf(*next), c.next) << c.stored;
    root->setActive(false);
  }
}

// On hiding, a value of 40 leaves the fill at 40 / 100 = 0.4, but a value of 0 empties it at once,
// as no further frame would update a hidden bar.
TEST_F(LevelBarTest, HidingTheBarEmptiesItOnlyWhenTheProgressWasReset) {
  LevelSliderController::maxValue = 100;
  LevelSliderController::value = 40;
  root->setActive(true);
  frame();
  root->setActive(false);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.4f);  // a pause keeps the bar as it was

  root->setActive(true);
  frame();
  LevelSliderController::value = 0;  // level completed or lost
  root->setActive(false);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
}

// Runs both an update and a hide on an object with no children and no labels set; reaching the end
// is the whole check.
TEST_F(LevelBarTest, ABarWithoutFillOrLabelsIsHarmless) {
  GameObject& bare = world.createObject("Bare");
  bare.addComponent<LevelSliderController>();
  LevelSliderController::value = 3;
  LevelSliderController::maxValue = 10;
  frame();
  bare.setActive(false);
  SUCCEED();
}

}  // namespace
}  // namespace soak
