#pragma once
// The world's register of animation controllers and clips by identifier, so
// that components and scene data can name them.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/EngineSystem.h"

namespace soak {

/// Controllers and clips by identifier; reach it with `world.system<AnimatorLibrary>()`.
/// Registering under a taken identifier replaces the entry; animators already
/// using the old controller keep it until they swap.
class AnimatorLibrary final : public EngineSystem {
 public:
  /// Registers a controller under its name. Throws std::invalid_argument for null.
  void addController(std::shared_ptr<const AnimatorController> controller);
  /// The controller with that identifier, or null.
  std::shared_ptr<const AnimatorController> findController(std::string_view name) const;
  /// Registers a clip under its name. Throws std::invalid_argument for null.
  void addClip(std::shared_ptr<const AnimationClip> clip);
  /// The clip with that name, or null.
  std::shared_ptr<const AnimationClip> findClip(std::string_view name) const;
  /// Number of registered controllers.
  std::size_t controllerCount() const {
    registerDeferred();
    return controllers_.size();
  }
  /// Runs `add` (which registers controllers and clips here) the first time anything is
  /// looked up, counted or added, in the order given: what the first scene never animates
  /// then costs nothing before its first frame.
  void addDeferred(std::function<void(AnimatorLibrary&)> add);

 private:
  void registerDeferred() const;

  mutable std::vector<std::function<void(AnimatorLibrary&)>> deferred_;
  mutable bool registering_ = false;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
};

}  // namespace soak
