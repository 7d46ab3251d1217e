#pragma once
// What the level end adds to the floating joystick: a finger down starts the
// host running, a finger up stops it at once. The joystick itself shows its base
// where the finger rests; its onPressed and onReleased are bound to this
// component's JoystickPressed and JoystickReleased in the scene.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace soak {

class LevelEndPimpController;

/// The joystick's level-end additions, on the joystick object.
class LevelEndJoystickController : public Component {
  SOAK_COMPONENT(LevelEndJoystickController)

  /// The HUD panel (its tutorial hint hides on the first touch).
  Ref<GameObject> gamePlayPanel;

  /// Finds the host component.
  void onStart() override;

  /// A finger went down on the joystick.
  void JoystickPressed();
  /// The finger was lifted.
  void JoystickReleased();

  static void reflect(TypeBuilder<LevelEndJoystickController>& t);

 private:
  LevelEndPimpController* host();
  /// The host component, on the object tagged "Pimp".
  Ref<LevelEndPimpController> pimp;
};

}  // namespace soak
