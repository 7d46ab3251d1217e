#include "screens/ToggleController.h"

#include <vector>

#include "ScreensTestWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/ToggleButton.h"

namespace soak {
namespace {

// 1/16 s frames and a speed of 4: the shared progress grows by exactly 1/4 a frame.
constexpr float kDt = 0.0625f;

/// A switch on a canvas (scale 1 on 1080 x 1920): a 200 x 60 track at the
/// screen centre and a 40 x 40 knob in it. The knob's ends are then at
/// 200 / 2 - 40 / 2 - 0.1 * 40 = 76 either side of the centre.
class ToggleTest : public test::ScreensTest {
 protected:
  ToggleTest() {
    world.screen().resize(1080, 1920);
    canvas = &world.createObject("Canvas");
    canvas->addComponent<Canvas>();
  }

  ToggleController& makeSwitch(bool isOn, const std::string& name = "Switch") {
    GameObject& track = world.createObject(name, canvas);
    RectTransform::ensureOn(track).setSizeDelta({200, 60});
    auto& bg = track.addComponent<Image>();
    GameObject& knob = world.createObject("Knob", &track);
    RectTransform::ensureOn(knob).setSizeDelta({40, 40});
    knob.addComponent<Image>();
    auto& sw = track.addComponent<ToggleController>();
    sw.isOn = isOn;
    sw.speed = 4;
    sw.toggleOnBGImage = "track-on";
    sw.toggleOffBGImage = "track-off";
    sw.toggleBgImage = &bg;
    sw.toggle = RectTransform::of(track);
    sw.handle = RectTransform::of(knob);
    knob.addComponent<ToggleButton>();
    return sw;
  }

  static float knobX(const ToggleController& sw) {
    return sw.handle->transform().localPosition().x;
  }
  bool switching(const ToggleController& sw) { return get<bool>(sw, "switching"); }

  /// The knob's x after each of `n` frames.
  std::vector<float> slide(ToggleController& sw, int n) {
    std::vector<float> xs;
    for (int i = 0; i < n; ++i) {
      frame(kDt);
      xs.push_back(knobX(sw));
    }
    return xs;
  }

  GameObject* canvas = nullptr;
};

TEST_F(ToggleTest, SetUpPlacesTheKnobAtItsEndOnceTheLayoutIsKnown) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    ToggleController& sw = makeSwitch(on);
    sw.handle->transform().setLocalPosition({5, 5, 0});
    sw.SetupToggle();
    EXPECT_EQ(knobX(sw), 5.0f);  // waits for the end of the frame
    frame(kDt);
    EXPECT_EQ(sw.handle->transform().localPosition(), (Vec3{on ? 76.0f : -76.0f, 0, 0}));
    EXPECT_EQ(sw.toggleBgImage->sprite(), on ? "track-on" : "track-off");
    EXPECT_EQ(get<float>(sw, "onPosX"), 76.0f);
    EXPECT_EQ(get<float>(sw, "offPosX"), -76.0f);
    world.destroy(sw.gameObject());
    frame(kDt);
  }
}

TEST_F(ToggleTest, ASlideMovesTheKnobAcrossAndFlipsTheStateWhenItIsOver) {
  ToggleController& sw = makeSwitch(false);
  sw.SetupToggle();
  frame(kDt);
  sw.Switching();
  // Progress 1/4, 1/2, 3/4, 1: at the end, but the slide is over only past 1.
  EXPECT_EQ(slide(sw, 4), (std::vector<float>{-38, 0, 38, 76}));
  EXPECT_FALSE(sw.isOn);
  EXPECT_TRUE(switching(sw));
  EXPECT_EQ(slide(sw, 1), (std::vector<float>{76}));  // 5/4: held at the end, and over
  EXPECT_TRUE(sw.isOn);
  EXPECT_FALSE(switching(sw));
  EXPECT_EQ(ToggleController::t, 0.0f);
  EXPECT_EQ(sw.toggleBgImage->sprite(), "track-on");
  EXPECT_EQ(slide(sw, 2), (std::vector<float>{76, 76}));  // still

  sw.Switching();
  frame(kDt);
  EXPECT_EQ(sw.toggleBgImage->sprite(), "track-off");  // the track changes as the slide begins
  EXPECT_TRUE(sw.isOn);                                // the state only at the end
  EXPECT_EQ(slide(sw, 4), (std::vector<float>{0, -38, -76, -76}));
  EXPECT_FALSE(sw.isOn);
}

TEST_F(ToggleTest, ASwitchThatWasNeverSetUpSlidesBetweenZeroAndZero) {
  ToggleController& sw = makeSwitch(false);
  sw.handle->transform().setLocalPosition({30, 12, 0});
  sw.Switching();
  EXPECT_EQ(slide(sw, 5), (std::vector<float>{0, 0, 0, 0, 0}));
  EXPECT_EQ(sw.handle->transform().localPosition().y, 0.0f);
  EXPECT_TRUE(sw.isOn);
}

TEST_F(ToggleTest, NoTimePassingMeansNoProgress) {
  ToggleController& sw = makeSwitch(false);
  sw.SetupToggle();
  frame(kDt);
  sw.Switching();
  world.setTimeScale(0);
  EXPECT_EQ(slide(sw, 10), std::vector<float>(10, -76.0f));
  EXPECT_TRUE(switching(sw));
}

TEST_F(ToggleTest, TwoSwitchesSlidingAtOnceShareOneProgress) {
  ToggleController& a = makeSwitch(false, "A");
  ToggleController& b = makeSwitch(false, "B");
  a.SetupToggle();
  b.SetupToggle();
  frame(kDt);
  a.Switching();
  b.Switching();
  // Each frame both add to the same progress, A first: after two frames it is
  // at 1; in the third A passes 1 and ends it, B starts from 0 again.
  frames(3, kDt);
  EXPECT_TRUE(a.isOn);
  EXPECT_FALSE(switching(a));
  EXPECT_FALSE(b.isOn);
  EXPECT_TRUE(switching(b));
  EXPECT_EQ(knobX(b), -38.0f);
  frames(4, kDt);
  EXPECT_TRUE(b.isOn);
}

TEST_F(ToggleTest, APressOnTheKnobStartsASlideAndOneBesideItDoesNot) {
  ToggleController& sw = makeSwitch(false);
  sw.SetupToggle();
  frame(kDt);

  world.input().pointerDown({540 + 60, 960});  // the track, right of the knob
  frame(kDt);
  world.input().pointerUp();
  frame(kDt);
  EXPECT_FALSE(switching(sw));

  world.input().pointerDown({540 - 76, 960});  // the knob
  frame(kDt);
  EXPECT_TRUE(switching(sw));
  world.input().pointerUp();
  frames(6, kDt);
  EXPECT_TRUE(sw.isOn);
  EXPECT_EQ(knobX(sw), 76.0f);
}

TEST_F(ToggleTest, AKnobWithoutASwitchIgnoresDrags) {
  GameObject& loose = world.createObject("LooseKnob", canvas);
  RectTransform::ensureOn(loose).setSizeDelta({40, 40});
  loose.addComponent<Image>();
  auto& knob = loose.addComponent<ToggleButton>();
  frame(kDt);
  EXPECT_FALSE(knob.toggle);
  world.input().pointerDown({540, 960});
  frame(kDt);
  knob.OnBeginDrag();
  knob.OnDrag();
  SUCCEED();
}

}  // namespace
}  // namespace soak
