/*
 * Chooses the live virtual camera and drives the brains. Cameras get a rising stamp from
 * activate(), which liveCamera() uses to settle equal priorities. fixedStep() and lateTick() walk
 * the same brain list, and a brain's update mode decides which of them advances it.
 */
#include "platform/graphics/CameraRigSystem.h"

#include <algorithm>

#include "platform/graphics/CameraBrain.h"
#include "platform/graphics/VirtualCamera.h"

namespace soak {

std::uint64_t CameraRigSystem::activate(VirtualCamera& camera) {
  const bool known = std::any_of(cameras_.begin(), cameras_.end(),
                                 [&](const Ref<VirtualCamera>& r) { return r.get() == &camera; });
  if (!known) {
    prune();
    cameras_.emplace_back(camera);
  }
  // A camera already in the list still gets a new stamp, so switching it on again makes it the
  // most recent.
  return ++activations_;
}

void CameraRigSystem::addBrain(CameraBrain& brain) {
  for (const auto& b : brains_)
    if (b.get() == &brain) return;
  prune();
  brains_.emplace_back(brain);
}

VirtualCamera* CameraRigSystem::liveCamera() const {
  VirtualCamera* best = nullptr;
  for (const auto& ref : cameras_) {
    VirtualCamera* c = ref.get();
    if (!c || c->destroyRequested() || !c->isActiveAndEnabled()) continue;
    // Of priority 10 stamp 3, priority 10 stamp 7 and priority 5 stamp 9, the second wins.
    if (!best || c->priority() > best->priority() ||
        (c->priority() == best->priority() && c->activationStamp() > best->activationStamp()))
      best = c;
  }
  return best;
}

void CameraRigSystem::prune() {
  std::erase_if(cameras_, [](const Ref<VirtualCamera>& r) { return !r; });
  std::erase_if(brains_, [](const Ref<CameraBrain>& r) { return !r; });
}

void CameraRigSystem::fixedStep(World& /*world*/, float dt) {
  // An index stays usable should the list grow during advance().
  for (std::size_t i = 0; i < brains_.size(); ++i)
    if (CameraBrain* b = brains_[i].get(); b && !b->destroyRequested() && b->isActiveAndEnabled() &&
                                           b->updateMode() == CameraBrain::UpdateMode::PhysicsStep)
      b->advance(dt);
}

void CameraRigSystem::lateTick(World& /*world*/, float dt) {
  prune();
  for (std::size_t i = 0; i < brains_.size(); ++i)
    if (CameraBrain* b = brains_[i].get(); b && !b->destroyRequested() && b->isActiveAndEnabled() &&
                                           b->updateMode() == CameraBrain::UpdateMode::LateFrame)
      b->advance(dt);
}

}  // namespace soak
