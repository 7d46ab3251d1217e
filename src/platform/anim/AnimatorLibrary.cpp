/*
 * Keeps controllers and clips by name and puts off registrations until they are needed. Every add
 * and look-up first runs the waiting callbacks, so callers never see the register without them.
 */
#include "platform/anim/AnimatorLibrary.h"

#include <stdexcept>

#include "platform/core/Format.h"

namespace soak {

void AnimatorLibrary::addDeferred(std::function<void(AnimatorLibrary&)> add) {
  if (add) deferred_.push_back(std::move(add));
}

void AnimatorLibrary::registerDeferred() const {
  // A deferred registration's own adds come here too: they must not start the next one.
  if (registering_) return;
  registering_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{registering_};
  // The library is never made const; only its look-ups are.
  auto& self = const_cast<AnimatorLibrary&>(*this);
  while (!deferred_.empty()) {
    // Taken out of the queue before it runs, because the callback may queue more work and move the
    // vector's storage. It also runs once only: if it throws, it is gone, the guard clears the
    // flag, and the rest wait for the next call.
    auto add = std::move(deferred_.front());
    deferred_.erase(deferred_.begin());
    add(self);
  }
}

void AnimatorLibrary::addController(std::shared_ptr<const AnimatorController> controller) {
  // Runs first so that this controller replaces a deferred one of the same name, not the reverse.
  registerDeferred();
  if (!controller) format::throwInvalidArgument({"animator library: a null controller"});
  std::string name = controller->name();
  controllers_.insert_or_assign(std::move(name), std::move(controller));
}

std::shared_ptr<const AnimatorController> AnimatorLibrary::findController(
    std::string_view name) const {
  registerDeferred();
  auto it = controllers_.find(name);
  return it == controllers_.end() ? nullptr : it->second;
}

void AnimatorLibrary::addClip(std::shared_ptr<const AnimationClip> clip) {
  registerDeferred();
  if (!clip) format::throwInvalidArgument({"animator library: a null clip"});
  std::string name = clip->name();
  clips_.insert_or_assign(std::move(name), std::move(clip));
}

std::shared_ptr<const AnimationClip> AnimatorLibrary::findClip(std::string_view name) const {
  registerDeferred();
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

}  // namespace soak
