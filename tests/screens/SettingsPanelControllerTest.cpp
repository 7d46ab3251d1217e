/*
 * Checks a settings panel whose sound and vibration switches keep their choice in the key-value
 * store as "Enabled" or "Disabled". The fixture builds an inactive panel with four images and
 * gives it sprite names by reflection; activating the root makes the panel read the store and pick
 * its sprites. The tests then call the toggles directly and compare the stored text, the sprites
 * and the master volume, which only the sound switch may change.
 */
#include "screens/SettingsPanelController.h"

#include <optional>

#include "ScreensTestWorld.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Image.h"

namespace soak {
namespace {

/// The settings panel with its four pictures (caption and icon of each switch).
class SettingsTest : public test::ScreensTest {
 protected:
  SettingsTest() {
    root = &world.createObject("Settings");
    // The root stays inactive while the panel is put together, so a test can fill the store first
    // and then open the panel with setActive(true).
    root->setActive(false);
    soundText = &picture("SoundText");
    soundIcon = &picture("SoundIcon");
    vibrationText = &picture("VibrationText");
    vibrationIcon = &picture("VibrationIcon");
    panel = &root->addComponent<SettingsPanelController>();
    set(*panel, "soundTextImageObject", Ref<GameObject>(&soundText->gameObject()));
    set(*panel, "soundImageObject", Ref<GameObject>(&soundIcon->gameObject()));
    set(*panel, "vibrationTextImageObject", Ref<GameObject>(&vibrationText->gameObject()));
    set(*panel, "vibrationImageObject", Ref<GameObject>(&vibrationIcon->gameObject()));
    // Each sprite field gets its own name as its value, so soundOnImage holds "pic:soundOnImage"
    // and shown() can tell which field a picture came from.
    for (const char* f :
         {"soundOnImage", "soundOffImage", "soundOnTextImage", "soundOffTextImage",
          "vibrationOnImage", "vibrationOffImage", "vibrationOnTextImage", "vibrationOffTextImage"})
      set(*panel, f, std::string("pic:") + f);
  }

  Image& picture(const char* name) { return world.createObject(name, root).addComponent<Image>(); }

  /// "on" or "off" as both pictures of a switch show it ("mixed" when they disagree).
  std::string shown(const Image& text, const Image& icon, const std::string& which) const {
    const bool on = text.sprite() == "pic:" + which + "OnTextImage" &&
                    icon.sprite() == "pic:" + which + "OnImage";
    const bool off = text.sprite() == "pic:" + which + "OffTextImage" &&
                     icon.sprite() == "pic:" + which + "OffImage";
    // With which = "sound", "on" needs both pic:soundOnTextImage and pic:soundOnImage; one on and
    // one off gives "mixed", which fails a comparison with either state.
    return on ? "on" : off ? "off" : "mixed";
  }
  std::string soundShown() const { return shown(*soundText, *soundIcon, "sound"); }
  std::string vibrationShown() const { return shown(*vibrationText, *vibrationIcon, "vibration"); }

  GameObject* root = nullptr;
  Image* soundText = nullptr;
  Image* soundIcon = nullptr;
  Image* vibrationText = nullptr;
  Image* vibrationIcon = nullptr;
  SettingsPanelController* panel = nullptr;
};

TEST_F(SettingsTest, OpeningThePanelShowsOffOnlyForDisabled) {
  struct Case {
    std::optional<std::string> stored;  // nullopt: the key is missing
    const char* shown;
  };
  // Only the exact text "Disabled" turns a switch off; a missing key, an empty string and
  // lower-case "disabled" all show as on.
  const Case cases[] = {
      {std::nullopt, "on"}, {"Enabled", "on"}, {"Disabled", "off"}, {"disabled", "on"}, {"", "on"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.stored.value_or("(missing)"));
    for (const char* key : {"Sound", "Vibration"}) {
      if (k.stored)
        store().setString(key, *k.stored);
      else
        store().deleteKey(key);
    }
    root->setActive(true);
    EXPECT_EQ(soundShown(), k.shown);
    EXPECT_EQ(vibrationShown(), k.shown);
    // Closing the panel makes the next round a fresh opening, which is when the stored values are
    // read again.
    root->setActive(false);
  }
}

TEST_F(SettingsTest, TheSoundSwitchStoresItsChoiceAndSetsTheVolumeAtOnce) {
  AudioSystem& audio = world.system<AudioSystem>();
  root->setActive(true);  // "Sound" missing: shown on
  ASSERT_EQ(soundShown(), "on");

  panel->soundToggle();
  EXPECT_EQ(store().getString("Sound"), "Disabled");
  EXPECT_EQ(audio.masterVolume(), 0.0f);
  EXPECT_EQ(soundShown(), "off");
  // The toggle has to save the store itself, not just set the key.
  EXPECT_FALSE(store().hasUnsavedChanges());

  panel->soundToggle();
  EXPECT_EQ(store().getString("Sound"), "Enabled");
  EXPECT_EQ(audio.masterVolume(), 1.0f);
  EXPECT_EQ(soundShown(), "on");
  EXPECT_FALSE(store().hasUnsavedChanges());
  EXPECT_EQ(vibrationShown(), "on");  // the other switch is left alone
}

TEST_F(SettingsTest, TheVibrationSwitchStoresItsChoiceAndLeavesTheVolume) {
  AudioSystem& audio = world.system<AudioSystem>();
  // 0.3 is neither of the volumes the sound switch sets (0 and 1), so a write from the vibration
  // switch would be noticed.
  audio.setMasterVolume(0.3f);
  store().setString("Vibration", "sometimes");  // not "Disabled": counts as on
  root->setActive(true);
  ASSERT_EQ(vibrationShown(), "on");

  panel->vibrationToggle();
  EXPECT_EQ(store().getString("Vibration"), "Disabled");
  EXPECT_EQ(vibrationShown(), "off");
  EXPECT_FALSE(store().hasUnsavedChanges());

  panel->vibrationToggle();
  EXPECT_EQ(store().getString("Vibration"), "Enabled");
  EXPECT_EQ(vibrationShown(), "on");
  EXPECT_EQ(audio.masterVolume(), 0.3f);
  EXPECT_FALSE(store().hasKey("Sound"));
}

TEST_F(SettingsTest, MissingPicturesDoNotStopTheSwitches) {
  GameObject& bare = world.createObject("BareSettings");
  auto& p = bare.addComponent<SettingsPanelController>();
  // No picture fields are set here. The missing keys count as on, so the first toggle of each
  // switch must store "Disabled".
  p.soundToggle();
  p.vibrationToggle();
  EXPECT_EQ(store().getString("Sound"), "Disabled");
  EXPECT_EQ(store().getString("Vibration"), "Disabled");
  EXPECT_EQ(world.system<AudioSystem>().masterVolume(), 0.0f);
}

}  // namespace
}  // namespace soak
