#pragma once
// A capacity gate: a see-through panel across the road with a sign and a number
// ("+4", "-3"). Driving through it raises or lowers the tub's seats.
//
// Scene layout: a gate set (any object) whose child 0 is a caption (TextLabel3D),
// child 1 the number label (TextLabel3D: "+" or "-" followed by digits) and child 2
// the gate body with a mesh, a trigger volume and this component. A double gate
// is an object tagged "DoubleGateParent" whose children 0 (at positive local z)
// and 1 (at negative local z) are gate sets; only the first of the two passed acts.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace soak {

class Collider;
class TextLabel3D;
class TubController;

/// One gate body; the tub passes through it once.
class CapacityGateController : public Component {
  SOAK_COMPONENT(CapacityGateController)

  /// Alpha of a faded gate's labels and panel (60/255).
  static constexpr float kFadedAlpha = 0.23529412f;

 private:
  /// The gate has been faded; fading happens once.
  bool isTransparent = false;
  /// The tub has passed through; every later contact is ignored.
  bool capacityGateEntered = false;
  /// The tub (tag "Tub"), found before the first frame.
  Ref<TubController> tubController;
  /// The number label: child 1 of the gate set, found before the first frame.
  Ref<TextLabel3D> capacityTextMesh;

 public:
  /// This gate has applied its capacity change (the partner of a double gate reads it).
  bool gateHasEntered = false;
  /// Set in the scene on both gates of a double gate.
  bool isDoubleGate = false;

  /// Finds the tub and the number label.
  void onStart() override;
  /// The tub entering the gate: applies the gate (once) and fades it.
  void onTriggerEnter(Collider& other) override;

  /// Reads the label and raises or lowers the capacity of the tub `other`.
  void HandleCapacity(Ref<GameObject> other);
  /// Adds the label's number of seats, grows the tub and may widen the road.
  void HandleCapacityIncreaseGate();
  /// Takes the label's number of seats away, shrinks the tub and throws off the surplus.
  void HandleCapacityDecreaseGate();
  /// Fades the labels and the panel (once).
  void MakeTransparent();

  static void reflect(TypeBuilder<CapacityGateController>& t);

 private:
  friend struct CapacityGateTestAccess;

  /// Whether this gate acts: always for a single gate; for a double gate only
  /// when its partner has not acted.
  bool applies() const;
  /// The number of the label with every `sign` removed, or 0 when it does not parse.
  int labelNumber(char sign) const;
  /// The fullness warning after a decrease.
  void CheckBlendAfterDecreaseGate();
  /// Raises the tub's bulge to `targetBlend` by 3 a frame. The tub runs it, so
  /// that it replaces any bulge change already under way.
  void SmoothBlend(float targetBlend);
  /// Lowers the bulge of the tub `other` to 0 by 3 a frame (run by the tub, as above).
  void SmoothBlendZero(Ref<GameObject> other);
};

}  // namespace soak
