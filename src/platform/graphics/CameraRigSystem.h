#pragma once
// The engine side of the follow-camera rig: which virtual camera is live, and
// the moment each camera brain moves its camera.

#include <cstdint>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"

namespace soak {

class CameraBrain;
class VirtualCamera;

/// Keeps the virtual cameras and brains of a world (`world.system<CameraRigSystem>()`).
/// The live camera is, among virtual cameras that are enabled on objects active in
/// the hierarchy, the one of highest priority and, among those, the one activated
/// most recently. Brains move their cameras after every after-every-frame
/// callback (or after the physics-step callbacks, when they update in the physics
/// step), so targets moved anywhere in the frame are seen in the same frame.
class CameraRigSystem : public EngineSystem {
 public:
  /// After the other systems.
  int order() const override { return 1000; }

  /// Notes that `camera` has become active and returns its new activation stamp.
  std::uint64_t activate(VirtualCamera& camera);
  /// Lets `brain` be driven by the frame loop.
  void addBrain(CameraBrain& brain);

  /// The live virtual camera, or null when no virtual camera is active.
  VirtualCamera* liveCamera() const;

  void fixedStep(World& world, float dt) override;
  void lateTick(World& world, float dt) override;

 private:
  void prune();

  std::uint64_t activations_ = 0;
  std::vector<Ref<VirtualCamera>> cameras_;
  std::vector<Ref<CameraBrain>> brains_;
};

}  // namespace soak
