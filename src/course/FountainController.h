#pragma once
// A fountain by the road that refills the tub with another liquid.

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace soak {

/// A fountain (tag "Fountain"); the tub takes its liquid once.
class FountainController : public Component {
  SOAK_COMPONENT(FountainController)

  /// The tub has taken this fountain's liquid.
  bool isUsed = false;
  /// Which liquid this fountain gives; set in the scene.
  int liquidNumber = 0;

  /// Every fountain starts unused.
  void onStart() override;
  /// Fades the fountain once it has been used (the tub calls it). Fading comes
  /// with the fountain's own look; for now it only remembers that it was asked.
  void MakeTransparent();

  static void reflect(TypeBuilder<FountainController>& t) {
    t.field("isUsed", &FountainController::isUsed)
        .field("liquidNumber", &FountainController::liquidNumber)
        .field("isTransparent", &FountainController::isTransparent, Access::Private)
        .op("MakeTransparent", &FountainController::MakeTransparent);
  }

 private:
  /// The fountain has been faded.
  bool isTransparent = false;
};

}  // namespace soak
