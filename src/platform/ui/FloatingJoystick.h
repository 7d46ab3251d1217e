#pragma once
// An on-screen stick that appears where the finger goes down.

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/ui/UiEvent.h"

namespace soak {

class GameObject;
template <class C>
class TypeBuilder;

/// A floating joystick. Its area is the object's rectangle when the object has
/// a RectTransform, otherwise the whole screen (then it takes only presses that
/// land on no other interface element). When a finger goes down in the area,
/// the base jumps to the finger and the handle follows the finger, held within
/// `radius` of the base. The UI system feeds it during frame step 5, so the
/// direction read in a frame's every-frame callbacks is the one of the previous
/// frame's input. An external input (the headless driver) overrides the finger
/// and counts as pressed while it is set. Press and release always come in
/// pairs: a joystick switched off while pressed is released.
class FloatingJoystick : public Component {
  SOAK_COMPONENT(FloatingJoystick)

  /// Runs when the stick is pressed (finger down in the area, or external input set).
  UiEvent<> onPressed;
  /// Runs when the stick is released.
  UiEvent<> onReleased;

  /// The base picture that jumps to the finger (optional).
  Ref<GameObject> base;
  /// The handle picture that follows the finger (optional).
  Ref<GameObject> handle;

  /// How far the handle may move from the base, in canvas units.
  float radius() const { return radius_; }
  /// Sets the handle's reach; must be positive.
  void setRadius(float radius);
  /// Directions shorter than this (0..1) read as zero.
  float deadZone() const { return deadZone_; }
  /// Sets the dead zone, clamped to 0..1.
  void setDeadZone(float deadZone);
  /// Whether the base is shown only while the stick is pressed (default true).
  bool hideBaseWhenReleased() const { return hideBase_; }
  /// Sets whether the base is shown only while pressed.
  void setHideBaseWhenReleased(bool hide) { hideBase_ = hide; }

  /// The stick's direction: x right, y up, length at most 1; zero when released.
  Vec2 direction() const;
  /// The x of the direction.
  float horizontal() const { return direction().x; }
  /// The y of the direction.
  float vertical() const { return direction().y; }
  /// Whether a finger holds the stick or an external input is set.
  bool isPressed() const { return pressed_; }
  /// Where the base sits, in screen pixels (where the finger went down).
  Vec2 basePosition() const { return basePx_; }
  /// The reach of the handle in screen pixels (the radius times the canvas scale).
  float pixelRadius() const;

  /// Drives the stick directly (headless driver); counts as pressed while set.
  void setExternalInput(Vec2 direction);
  /// Ends the external input and releases the stick.
  void clearExternalInput();
  /// Whether an external input is set.
  bool hasExternalInput() const { return external_.has_value(); }

  /// True when the stick has no rectangle and so covers the whole screen.
  bool coversScreen() const;
  /// A finger went down at `pixels` in the area (called by the UI system).
  void touchBegan(Vec2 pixels);
  /// The finger moved to `pixels` (called by the UI system).
  void touchMoved(Vec2 pixels);
  /// The finger was lifted (called by the UI system).
  void touchEnded();

  /// Joins the UI system's joysticks.
  void onEnabled() override;
  /// Hides the base until a finger goes down.
  void onStart() override;
  /// Leaves the UI system, releasing the stick if it was pressed.
  void onDisabled() override;

  /// Registers what scene files and the driver reach by name.
  static void reflect(TypeBuilder<FloatingJoystick>& t);

 private:
  void moveTo(const Ref<GameObject>& target, Vec2 pixels) const;
  void showBase(bool shown) const;
  void press();
  void release();

  float radius_ = 100;
  float deadZone_ = 0;
  bool hideBase_ = true;
  bool pressed_ = false;
  bool fingerDown_ = false;
  std::optional<Vec2> external_;
  Vec2 basePx_{0, 0};
  Vec2 fingerPx_{0, 0};
};

}  // namespace soak
