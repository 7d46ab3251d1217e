/*
 * Checks the fitting of panels to the screen's safe area, the text of slider values, and the
 * registration of the screen types. The fitter turns a safe area in pixels into anchors from 0 to
 * 1 as it is added to a panel. The slider text is checked both as a plain conversion and through a
 * component that writes it to its own label. The last test looks up types and fields by name, as
 * scene loading depends on them.
 */
#include "ScreensTestWorld.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "screens/SafeAreaFitter.h"
#include "screens/SliderValueToText.h"

namespace soak {
namespace {

using SafeAreaTest = test::ScreensTest;

TEST_F(SafeAreaTest, ThePanelIsAnchoredToTheSafeArea) {
  struct Case {
    const char* what;
    int width, height;
    Rect safe;
    AnchorRange anchors;
  };
  // The rectangles hold x, y, width and height, while the anchors need the far edges. The portrait
  // phone's top is 102 + 2202 = 2304 of 2436 pixels; held sideways, its right edge is 132 + 2172 =
  // 2304 and its top 63 + 1062 = 1125, the full height, hence 1.
  const Case cases[] = {
      {"a full screen", 1080, 1920, {0, 0, 1080, 1920}, {{0, 0}, {1, 1}}},
      {"a notched portrait phone",
       1125,
       2436,
       {0, 102, 1125, 2202},
       {{0, 102.0f / 2436}, {1, 2304.0f / 2436}}},
      {"a notched phone held sideways",
       2436,
       1125,
       {132, 63, 2172, 1062},
       {{132.0f / 2436, 63.0f / 1125}, {2304.0f / 2436, 1}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    world.screen().resize(k.width, k.height);
    world.screen().safeArea = k.safe;
    GameObject& panel = world.createObject("Panel");
    panel.addComponent<SafeAreaFitter>();
    const RectTransform* rect = RectTransform::of(panel);
    ASSERT_NE(rect, nullptr);  // added when the panel had none
    EXPECT_FLOAT_EQ(rect->anchorMin().x, k.anchors.min.x);
    EXPECT_FLOAT_EQ(rect->anchorMin().y, k.anchors.min.y);
    EXPECT_FLOAT_EQ(rect->anchorMax().x, k.anchors.max.x);
    EXPECT_FLOAT_EQ(rect->anchorMax().y, k.anchors.max.y);
  }
}

// Dividing by a width of 0 would give unusable anchors, so the fitter has to leave the panel's own
// ones alone.
TEST_F(SafeAreaTest, AScreenWithoutASizeLeavesThePanelAsItWas) {
  world.screen().width = 0;
  GameObject& panel = world.createObject("Panel");
  RectTransform& rect = RectTransform::ensureOn(panel);
  rect.setAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
  EXPECT_NO_THROW(panel.addComponent<SafeAreaFitter>());
  EXPECT_EQ(rect.anchorMin(), (Vec2{0.2f, 0.2f}));
  EXPECT_EQ(rect.anchorMax(), (Vec2{0.8f, 0.8f}));
}

TEST(SliderValueToText, ShowsTwoPlacesRoundingHalvesToEven) {
  struct Case {
    float value;
    const char* text;
  };
  // 0.125 and 0.375 are exact in binary, so they are true halves and go to the even digit: 0.12
  // and 0.38. Trailing zeros are dropped, so 2.999 becomes "3", and -0.001 rounds to "0" without a
  // minus sign.
  const Case cases[] = {
      {0, "0"},
      {1, "1"},
      {0.5f, "0.5"},
      {0.25f, "0.25"},
      {0.125f, "0.12"},
      {0.375f, "0.38"},
      {3.14159f, "3.14"},
      {2.999f, "3"},
      {-0.001f, "0"},
      {-1.5f, "-1.5"},
      {12345.678f, "12345.68"},
  };
  for (const Case& k : cases) EXPECT_EQ(SliderValueToText::format(k.value), k.text) << k.value;
}

using SliderTextTest = test::ScreensTest;

TEST_F(SliderTextTest, TheSliderLabelMirrorsTheValueOnItsOwnLabel) {
  GameObject& g = label("Value", nullptr, "old");
  auto& mirror = g.addComponent<SliderValueToText>();
  // 0.625 is another exact half, and 2 is the even neighbour, so the label reads 0.62 and not
  // 0.63.
  mirror.SetText(0.625f);
  EXPECT_EQ(textOf(g), "0.62");
  GameObject& bare = world.createObject("NoLabel");
  bare.addComponent<SliderValueToText>().SetText(1);  // no label: nothing to write
}

TEST(ScreensTypes, EveryScreenIsRegisteredAndScenesCanSetWhatTheySupply) {
  TypeRegistry types;
  registerScreensTypes(types);
  for (const char* name :
       {"GamePlayPanelController", "LevelSliderController", "StartPanelController",
        "PausePanelController", "CanvasesController", "SettingsPanelController", "ToggleController",
        "ToggleButton", "SafeAreaFitter", "SliderValueToText", "UpgradeMansionPanelController",
        "FillPeoplePanelController", "CarPanelController", "LevelCompletedPanelController",
        "DynamicRewardedBarController"}) {
    const TypeInfo* t = types.find(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_TRUE(t->create) << name;
  }
  struct Field {
    const char* type;
    const char* field;
    bool sceneSets;
  };
  // A field without a setter is still registered and can be found, but a scene cannot assign it.
  // Fields the controllers fill in themselves must stay that way, while references such as
  // retryButton need a setter.
  const Field fields[] = {
      {"GamePlayPanelController", "retryButton", true},
      {"GamePlayPanelController", "buttonHandler", false},  // found at run time
      {"GamePlayPanelController", "collectable", false},
      {"LevelSliderController", "currentLevelText", true},
      {"LevelSliderController", "slideFiller", false},
      {"StartPanelController", "collectableText", true},
      {"SettingsPanelController", "vibrationOffTextImage", true},
      {"ToggleController", "switching", false},
      {"ToggleController", "handleSize", false},
  };
  // The type lookup is used without a null check because the loop above has already required these
  // types to exist.
  for (const Field& f : fields) {
    const FieldInfo* info = types.find(f.type)->field(f.field);
    ASSERT_NE(info, nullptr) << f.type << "." << f.field;
    EXPECT_EQ(static_cast<bool>(info->set), f.sceneSets) << f.type << "." << f.field;
  }
}

}  // namespace
}  // namespace soak
