#pragma once
// A gate that starts a dance or a money shower in the tub.
//
// Scene layout: the gate body (trigger volume, mesh, this component, tag
// "ActivityGate") under a parent with a mesh of one or more materials whose child 0
// is a 3D text label.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace soak {

/// An activity gate (tag "ActivityGate"); the tub uses it once.
class ActivityGateController : public Component {
  SOAK_COMPONENT(ActivityGateController)

  /// Alpha of a faded gate (60/255).
  static constexpr float kFadedAlpha = 0.23529412f;

  /// What the gate starts: "Dance" or "MoneyShower"; set in the scene.
  std::string activityType;
  /// The tub has used this gate.
  bool isTrigerred = false;

  /// Every gate starts unused.
  void onStart() override;
  /// Fades the label, the body and the parent's materials (once; the tub calls it).
  void MakeTransparent();

  static void reflect(TypeBuilder<ActivityGateController>& t) {
    t.field("activityType", &ActivityGateController::activityType)
        .field("isTrigerred", &ActivityGateController::isTrigerred)
        .field("isTransparent", &ActivityGateController::isTransparent, Access::Private)
        .op("MakeTransparent", &ActivityGateController::MakeTransparent);
  }

 private:
  /// The gate has been faded.
  bool isTransparent = false;
};

}  // namespace soak
