#pragma once
// A small world for the screens' tests: the progress store, a game controller
// on the canvas tagged "GameCanvas", labels and the shared counters reset.

#include <gtest/gtest.h>

#include <string>

#include "flow/ButtonHandler.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/TextLabel.h"
#include "screens/CanvasesController.h"
#include "screens/GamePlayPanelController.h"
#include "screens/LevelSliderController.h"
#include "screens/ScreensTypes.h"
#include "screens/ToggleController.h"
#include "services/RemoteVariables.h"

namespace soak::test {

/// Puts back every static that the screens and the game controller share.
inline void resetSharedState() {
  ButtonHandler::instance.reset();
  ButtonHandler::firstStart = true;
  CanvasesController::canvasesController.reset();
  GamePlayPanelController::collectedCollectableInLevel = 0;
  GamePlayPanelController::bonusCollectableInLevel = 0;
  GamePlayPanelController::gameplayActive = false;
  LevelSliderController::value = 0;
  LevelSliderController::maxValue = 0;
  ToggleController::t = 0;
  RemoteVariables::normalSpeed = 35.0f;
  RemoteVariables::useCustomizationButtonOnStart = true;
}

class ScreensTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr const char* kGemKey = "Gems";

  ScreensTest() {
    resetSharedState();
    registerScreensTypes(types);
    types.add<ButtonHandler>();
  }
  ~ScreensTest() override { resetSharedState(); }

  KeyValueStore& store() { return world.system<KeyValueStore>(); }
  void frame(float dt = kFrame) { world.step(dt); }
  void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) world.step(dt);
  }

  /// Sets a field through reflection (the way scenes set fields the code keeps private).
  template <class T>
  void set(Component& c, const std::string& field, const T& value) {
    Status s = types.setFromScene(c, field, Codec<T>::encode(value));
    ASSERT_TRUE(s.ok) << s.message;
  }
  template <class T>
  T get(const Component& c, const std::string& field) {
    Value v;
    Status s = types.get(c, field, v);
    EXPECT_TRUE(s.ok) << s.message;
    T out{};
    EXPECT_TRUE(Codec<T>::decode(v, out).ok);
    return out;
  }

  /// A game controller on the canvas tagged "GameCanvas", created (and so
  /// migrating the store) once `configure` has set its fields.
  template <class F>
  ButtonHandler& controller(F configure) {
    GameObject& canvas = world.createObject("GameCanvas");
    canvas.setActive(false);
    canvas.setTag("GameCanvas");
    auto& c = canvas.addComponent<ButtonHandler>();
    c.collectableKeyName = kGemKey;
    c.dontDestroyOnLoad = false;
    configure(c);
    canvas.setActive(true);
    return c;
  }
  ButtonHandler& controller() {
    return controller([](ButtonHandler&) {});
  }

  /// An object with a text label showing `text`.
  GameObject& label(const std::string& name, GameObject* parent, const std::string& text = "") {
    GameObject& g = world.createObject(name, parent);
    g.addComponent<TextLabel>().setText(text);
    return g;
  }
  static std::string textOf(const GameObject& g) { return g.getComponent<TextLabel>()->text(); }

  World world;
  TypeRegistry types;
};

}  // namespace soak::test
