#pragma once
// A tanning gate: passengers who pass through it are tanned; the tub slows for a moment.

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace soak {

class Collider;

/// The tanning gate body (tag "TanGate"), under a parent with a mesh whose child 0
/// has a mesh too. The tub's own slow-down is the tub's work.
class TanGateController : public Component {
  SOAK_COMPONENT(TanGateController)

  /// Alpha of a faded gate (60/255).
  static constexpr float kFadedAlpha = 0.23529412f;

 private:
  /// The gate has been faded.
  bool isTransparent = false;

 public:
  /// Every gate starts unfaded.
  void onStart() override;
  /// A passenger is tanned and the gate fades; the tub only fades it.
  void onTriggerEnter(Collider& other) override;
  /// Fades the gate's two meshes (once).
  void MakeTransparent();

  static void reflect(TypeBuilder<TanGateController>& t);
};

}  // namespace soak
