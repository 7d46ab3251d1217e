#pragma once
// A group that fades, and can switch off, every element beneath it.

#include "platform/core/Component.h"

namespace soak {

class GameObject;
template <class C>
class TypeBuilder;

/// Fades its object and every descendant with one alpha, and can make their
/// controls ignore taps. Groups nest: alphas multiply, and any group that is
/// not interactable switches off the controls beneath it. A disabled group has
/// no effect.
class CanvasGroup : public Component {
  SOAK_COMPONENT(CanvasGroup)

  /// The group's alpha, 0..1.
  float alpha() const { return alpha_; }
  /// Sets the alpha, clamped to 0..1 (not-a-number counts as 0).
  void setAlpha(float alpha);
  /// Whether controls beneath the group respond.
  bool interactable() const { return interactable_; }
  /// Sets whether controls beneath the group respond.
  void setInteractable(bool interactable) { interactable_ = interactable; }
  /// Whether elements beneath the group take taps at all (false lets taps through).
  bool blocksRaycasts() const { return blocksRaycasts_; }
  /// Sets whether elements beneath the group take taps.
  void setBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

  /// The product of the alphas of the enabled groups on the object and its ancestors.
  static float effectiveAlpha(const GameObject& object);
  /// False when an enabled group on the object or an ancestor is not interactable.
  static bool allowsInteraction(const GameObject& object);

  /// Registers what scene files and the driver reach by name.
  static void reflect(TypeBuilder<CanvasGroup>& t);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace soak
