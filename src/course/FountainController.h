#pragma once
// A fountain by the road that refills the tub with another liquid.
//
// Scene layout (tag "Fountain"): child 0 holds one spray object per liquid, each
// with a ParticleSystem whose child 0 has a second one; child 1 holds one
// decoration per liquid; both are indexed by liquid number. The fountain's own
// mesh has at least three materials, the third being the tube that shows the
// liquid's colour. An AudioSource is optional.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

namespace soak {

class ParticleSystem;

/// A fountain; the tub takes its liquid once. It switches itself off once the tub is past.
class FountainController : public Component {
  SOAK_COMPONENT(FountainController)

  /// Alpha of a faded fountain (80/255).
  static constexpr float kFadedAlpha = 0.3137255f;
  /// Alpha of the tube's liquid colour (210/255).
  static constexpr float kTubeAlpha = 0.8235294f;
  /// How far past the fountain the tub may be before the fountain switches off.
  static constexpr float kSwitchOffDistance = 10;

  /// The tub has taken this fountain's liquid.
  bool isUsed = false;
  /// Which liquid this fountain gives; set in the scene.
  int liquidNumber = 0;

 private:
  /// The spray of the chosen liquid.
  Ref<ParticleSystem> liquidPs;
  /// The fountain has been faded.
  bool isTransparent = false;
  /// The main camera's object; found before the first frame, not otherwise used.
  Ref<GameObject> cameraTransform;
  /// The chosen liquid's decoration.
  Ref<GameObject> obj;
  /// The chosen liquid's spray object.
  Ref<GameObject> liquid;
  /// The main settings of `liquidPs` (the system carries its own settings).
  Ref<ParticleSystem> main;
  /// The object tagged "Tub".
  Ref<GameObject> tub;
  /// The running distance check.
  RoutineHandle controlPosition;

 public:
  /// Shows the chosen liquid, colours the tube and starts the distance check.
  void onStart() override;
  /// Stops the distance check when the fountain is switched off.
  void onDisabled() override;
  /// Shows the spray and the decoration of `liquidNumber`.
  void SetObjectAndLiquid();
  /// Gives the tube (third material) the spray's colour.
  void SetTubeColor();
  /// Fades the materials, the sprays and the decoration (once; the tub calls it).
  void MakeTransparent();

  static void reflect(TypeBuilder<FountainController>& t);

 private:
  /// Every second: switches the fountain off once the tub is 10 past it.
  Routine ControlPosition();
};

}  // namespace soak
