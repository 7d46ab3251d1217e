#pragma once
// The interface's event system: taps, the selected control, and the layout pass.

#include <cstdint>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

namespace soak {

class Button;
class Canvas;
class FloatingJoystick;
class GameObject;
class RectTransform;
class TextInput;
class World;

/// What lies under a screen point.
struct UiHit {
  /// The topmost element that takes taps, or null when the point is over no interface.
  GameObject* element = nullptr;
  /// The button that the tap goes to (the element or its nearest ancestor with one).
  Button* button = nullptr;
  /// The text field that the tap goes to.
  TextInput* input = nullptr;
  /// The joystick whose area the tap falls in.
  FloatingJoystick* joystick = nullptr;
};

/// Routes the primary pointer to interface controls and keeps "the currently
/// selected control" (the one last pressed).
///
/// Taps: on the frame the pointer goes down, the topmost element that takes
/// taps is found (root canvases by sort order, then later siblings and children
/// above earlier ones; a canvas group that does not block raycasts lets taps
/// through). The control it belongs to (its own or an ancestor's button, text
/// field or joystick) takes the press. A button fires when the pointer is
/// released still inside it, so a finger can slide off to cancel, which is what
/// phone players expect; a button that cannot be pressed (not interactable, or
/// under a group that is not interactable) swallows the tap. A press that lands
/// on no element goes to the first full-screen joystick. Routing runs in frame
/// step 5; the layout of every element is brought up to date after the
/// after-every-frame callbacks, before drawing.
///
/// Reach it with `UiSystem::of(world)`.
class UiSystem : public EngineSystem {
 public:
  /// The world's UI system, created on first use.
  static UiSystem& of(World& world);

  /// After the tweens of the frame, so that taps see where elements were drawn.
  int order() const override { return 100; }
  /// Routes this frame's pointer press, drag and release.
  void frameTick(World& world, float dt) override;
  /// Brings every canvas and rectangle in line with the screen before drawing.
  void lateTick(World& world, float dt) override;

  /// The currently selected control (the one last pressed), or null.
  GameObject* selected() const { return selected_.get(); }
  /// Makes a control the selected one (null clears); a text field that loses selection ends
  /// editing.
  void setSelected(GameObject* control);

  /// What lies under a screen point (pixels from the bottom left).
  UiHit hitTest(Vec2 pixels) const;
  /// Whether the pointer's current position is over an element that takes taps.
  bool isPointerOverUi() const;
  /// Whether the current (or last) press of the pointer went down over an element that takes taps.
  bool pressStartedOverUi() const;

  /// The button that the held pointer went down on, or null.
  const Button* heldButton() const;
  /// Whether the held pointer is still inside the control it went down on.
  bool pressInside() const { return pressInside_; }

  /// The active canvases, lowest (drawn first) to highest; only root ones are layers of their own.
  const std::vector<Canvas*>& canvases() const { return canvases_; }

  // Registration by the components themselves.
  /// Called by a canvas becoming active.
  void registerCanvas(Canvas& canvas);
  /// Called by a canvas becoming inactive.
  void unregisterCanvas(Canvas& canvas);
  /// Called by a canvas whose sort order changed.
  void canvasOrderChanged(Canvas& canvas);
  /// Called by a rectangle becoming active.
  void registerRect(RectTransform& rect);
  /// Called by a rectangle becoming inactive.
  void unregisterRect(RectTransform& rect);
  /// Called by a joystick becoming active.
  void registerJoystick(FloatingJoystick& joystick);
  /// Called by a joystick becoming inactive.
  void unregisterJoystick(FloatingJoystick& joystick);

 private:
  GameObject* hitIn(GameObject& node, Vec2 pixels) const;
  UiHit resolve(GameObject* element) const;
  void beginPress(Vec2 pixels);
  void movePress(Vec2 pixels);
  void endPress(Vec2 pixels);
  void insertCanvas(Canvas& canvas);

  World* world_ = nullptr;
  std::vector<Canvas*> canvases_;  // sorted by sort order, then by activation
  std::vector<RectTransform*> rects_;
  std::vector<FloatingJoystick*> joysticks_;

  Ref<GameObject> selected_;
  Ref<Button> pressButton_;
  Ref<TextInput> pressInput_;
  Ref<FloatingJoystick> pressJoystick_;
  bool pressInside_ = false;
  mutable bool pressOverUi_ = false;
  mutable std::uint64_t pressFrame_ = 0;  // frame whose press `pressOverUi_` describes
};

}  // namespace soak
