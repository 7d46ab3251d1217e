/*
 * Forwards a component's requests to its owner, its world and the world's scheduler. The owner
 * pointer is null until the component is attached, so some methods test it first, while the
 * accessors and delayed calls need an attached component.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace soak {

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // The flag is not changed here; the world receives the component together with the wanted state.
  world().setComponentEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy();
}

RoutineHandle Component::startRoutine(Routine routine) {
  if (!owner_ || !owner_->activeInHierarchy() || destroyRequested()) return {};
  World& w = world();
  return w.scheduler().start(*this, std::move(routine), w.time().time, w.time().frameCount);
}

void Component::stopRoutine(RoutineHandle handle) {
  if (owner_) world().scheduler().stop(handle);
}

void Component::stopAllRoutines() {
  if (owner_) world().scheduler().stopAllOf(*this);
}

void Component::invoke(std::function<void()> fn, float delay) {
  World& w = world();
  // Delays become absolute game times: 2 s asked for at time 10 is due at 12. The negative period
  // marks a single call.
  w.scheduler().invoke(*this, std::move(fn), w.time().time + delay, -1.0f);
}

void Component::invokeRepeating(std::function<void()> fn, float delay, float period) {
  World& w = world();
  // A negative period is raised to 0, so that it cannot be taken for the single-call mark.
  w.scheduler().invoke(*this, std::move(fn), w.time().time + delay, period < 0 ? 0 : period);
}

void Component::cancelInvokes() {
  if (owner_) world().scheduler().cancelInvokesOf(*this);
}

}  // namespace soak
