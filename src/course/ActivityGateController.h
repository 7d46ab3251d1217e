#pragma once
// A gate that starts a dance or a money shower in the tub.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace soak {

/// An activity gate (tag "ActivityGate"); the tub uses it once.
class ActivityGateController : public Component {
  SOAK_COMPONENT(ActivityGateController)

  /// What the gate starts: "Dance" or "MoneyShower"; set in the scene.
  std::string activityType;
  /// The tub has used this gate.
  bool isTrigerred = false;

  /// Every gate starts unused.
  void onStart() override;
  /// Fades the gate once it has been used (the tub calls it). Fading comes with
  /// the gate's own look; for now it only remembers that it was asked.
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
