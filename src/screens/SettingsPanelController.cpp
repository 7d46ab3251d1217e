/*
 * Keeps two on/off choices in the key-value store and shows each as a pair of pictures. The store
 * is the only place the state lives: opening the panel reads it, and a toggle reads it again,
 * writes the opposite, swaps the pictures and saves. The sound toggle also sets the master volume,
 * while opening the panel changes pictures only.
 */
#include "screens/SettingsPanelController.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"

namespace soak {

namespace {
void showPicture(const Ref<GameObject>& object, const std::string& picture) {
  // A scene may leave a reference unset or point it at an object without an image; that picture is
  // then skipped and the others still change.
  if (!object) return;
  if (auto* image = object->getComponent<Image>()) image->setSprite(picture);
}

/// Only "Disabled" switches a choice off; a missing key or any other text means on.
bool isOn(const KeyValueStore& store, const char* key) {
  // The comparison is exact, so a stored "disabled" in small letters still reads as on.
  return store.getString(key) != SettingsPanelController::kDisabled;
}
}  // namespace

void SettingsPanelController::onEnabled() {
  setToggleButtons();
}

void SettingsPanelController::setToggleButtons() {
  const KeyValueStore& store = world().system<KeyValueStore>();
  showSound(isOn(store, kSoundKey));
  showVibration(isOn(store, kVibrationKey));
}

void SettingsPanelController::soundToggle() {
  KeyValueStore& store = world().system<KeyValueStore>();
  // The new state is worked out from the store and not from the pictures on show. With no key
  // stored the choice reads as on, so the first press writes "Disabled".
  const bool on = !isOn(store, kSoundKey);
  store.setString(kSoundKey, on ? kEnabled : kDisabled);
  showSound(on);
  // The stored text alone does not change what is heard now, so the volume is set here too, to
  // full or to silence with nothing between.
  world().system<AudioSystem>().setMasterVolume(on ? 1.0f : 0.0f);
  store.save();
}

void SettingsPanelController::vibrationToggle() {
  // The game controller reads the key at every vibration, so nothing else to tell.
  KeyValueStore& store = world().system<KeyValueStore>();
  const bool on = !isOn(store, kVibrationKey);
  store.setString(kVibrationKey, on ? kEnabled : kDisabled);
  showVibration(on);
  // Saved at each press, so the choice does not depend on some later save.
  store.save();
}

// Caption and icon are switched together from one flag, so they cannot show different states.
void SettingsPanelController::showSound(bool on) {
  showPicture(soundTextImageObject, on ? soundOnTextImage : soundOffTextImage);
  showPicture(soundImageObject, on ? soundOnImage : soundOffImage);
}

void SettingsPanelController::showVibration(bool on) {
  showPicture(vibrationTextImageObject, on ? vibrationOnTextImage : vibrationOffTextImage);
  showPicture(vibrationImageObject, on ? vibrationOnImage : vibrationOffImage);
}

void SettingsPanelController::reflect(TypeBuilder<SettingsPanelController>& t) {
  // Every field is private to the panel but set in the scene, so scenes may write them.
  using S = SettingsPanelController;
  // The three operations at the end are registered by name, so renaming a method must leave its
  // string as it is for callers that use the name.
  t.field("soundTextImageObject", &S::soundTextImageObject, Access::SceneSet)
      .field("soundImageObject", &S::soundImageObject, Access::SceneSet)
      .field("vibrationTextImageObject", &S::vibrationTextImageObject, Access::SceneSet)
      .field("vibrationImageObject", &S::vibrationImageObject, Access::SceneSet)
      .field("soundOnImage", &S::soundOnImage, Access::SceneSet)
      .field("soundOffImage", &S::soundOffImage, Access::SceneSet)
      .field("soundOnTextImage", &S::soundOnTextImage, Access::SceneSet)
      .field("soundOffTextImage", &S::soundOffTextImage, Access::SceneSet)
      .field("vibrationOnImage", &S::vibrationOnImage, Access::SceneSet)
      .field("vibrationOffImage", &S::vibrationOffImage, Access::SceneSet)
      .field("vibrationOnTextImage", &S::vibrationOnTextImage, Access::SceneSet)
      .field("vibrationOffTextImage", &S::vibrationOffTextImage, Access::SceneSet)
      .op("setToggleButtons", &S::setToggleButtons)
      .op("soundToggle", &S::soundToggle)
      .op("vibrationToggle", &S::vibrationToggle);
}

}  // namespace soak
