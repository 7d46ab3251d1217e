#pragma once
// The engine system that owns and advances every tween of a world.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/tween/Tween.h"

namespace soak {

class Object;

/// Owns the tweens of a world (reach it with `world.system<TweenSystem>()`) and
/// advances them in creation order in frame step 5, by game time. A tween made
/// while the system is advancing (in a completion action, say) starts on the
/// next frame; one made earlier in the frame moves in this frame already.
/// Killing, completing and creating tweens while it advances is safe.
class TweenSystem final : public EngineSystem {
 public:
  TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;
  ~TweenSystem() override;

  /// Advances every tween by `dt` seconds of game time, then frees the finished ones.
  void frameTick(World& world, float dt) override;

  /// Takes ownership of a new tween and returns it for setting options.
  Tween& add(std::unique_ptr<Tween> tween);
  /// Kills every running tween whose target is `target`; returns how many.
  int killAllOf(const Object& target);
  /// Kills every running tween.
  void killAll();
  /// Tweens that still run (including those waiting to start).
  std::size_t activeCount() const;

 private:
  void settle();

  std::vector<std::unique_ptr<Tween>> tweens_;  // creation order
  bool ticking_ = false;
};

}  // namespace soak
