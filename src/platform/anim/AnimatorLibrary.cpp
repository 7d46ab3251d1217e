#include "platform/anim/AnimatorLibrary.h"

#include <stdexcept>

#include "platform/core/Format.h"

namespace soak {

void AnimatorLibrary::addController(std::shared_ptr<const AnimatorController> controller) {
  if (!controller) format::throwInvalidArgument({"animator library: a null controller"});
  std::string name = controller->name();
  controllers_.insert_or_assign(std::move(name), std::move(controller));
}

std::shared_ptr<const AnimatorController> AnimatorLibrary::findController(
    std::string_view name) const {
  auto it = controllers_.find(name);
  return it == controllers_.end() ? nullptr : it->second;
}

void AnimatorLibrary::addClip(std::shared_ptr<const AnimationClip> clip) {
  if (!clip) format::throwInvalidArgument({"animator library: a null clip"});
  std::string name = clip->name();
  clips_.insert_or_assign(std::move(name), std::move(clip));
}

std::shared_ptr<const AnimationClip> AnimatorLibrary::findClip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

}  // namespace soak
