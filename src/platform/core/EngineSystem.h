#pragma once
// A part of the engine that the frame loop drives besides the components:
// physics, tweens, cameras. Systems are created on first use and run in order.

namespace soak {

class World;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Lower runs first within each step.
  virtual int order() const { return 0; }
  /// Inside each physics step, after the every-physics-step callbacks.
  virtual void fixedStep(World& /*world*/, float /*dt*/) {}
  /// Frame step 5, after routines and delayed calls.
  virtual void frameTick(World& /*world*/, float /*dt*/) {}
  /// After the after-every-frame callbacks, before drawing.
  virtual void lateTick(World& /*world*/, float /*dt*/) {}
};

}  // namespace soak
