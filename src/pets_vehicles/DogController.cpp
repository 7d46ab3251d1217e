/*
 * Sends a pet to random walkable points, keeps its label above it on screen and tells the Animator
 * when it stops or starts. The update does nothing until dogNameObject is set from outside, and
 * wandering also needs canMove. Two flags remember the last signal, so the Animator is written
 * only when the state changes.
 */
#include "pets_vehicles/DogController.h"

#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSystem.h"

namespace soak {

void DogController::onEnabled() {
  agent = gameObject().getComponent<NavAgent>();
  anim = gameObject().getComponent<Animator>();
  mainCam = Camera::main(world());
  speedZeroFirst = false;
  timer = wanderTimer;  // the first target is chosen on the first wandering frame
}

void DogController::placeLabel() {
  if (!dogNameObject || !mainCam) return;
  const Vec3 screen = mainCam->worldToScreen(transform().position() + vec::up * kLabelHeight);
  // The projected depth is dropped so that the label stays in the flat plane of the HUD.
  dogNameObject->transform().setPosition(Vec3(screen.x, screen.y, 0));
}

void DogController::onUpdate() {
  if (!dogNameObject) return;
  // This test comes before the canMove check, so a tiger's label is placed even while canMove is
  // false.
  if (gameObject().compareTag("Tiger")) {
    placeLabel();
    return;
  }
  if (!canMove) return;
  timer += world().time().deltaTime;
  placeLabel();
  const Vec3 v = agent ? agent->velocity() : vec::zero;
  // Comparing the squared speed avoids a square root; 1e-10 corresponds to a speed of 0.00001. A
  // pet without an agent counts as still.
  const bool still = v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f;
  if (still && !speedZeroFirst) {
    if (anim) anim->setBool("isStopping", true);
    speedZeroFirst = true;
    speedIncreaseFirst = false;
  } else if (!still && !speedIncreaseFirst) {
    if (anim) anim->setBool("isStopping", false);
    speedZeroFirst = false;
    speedIncreaseFirst = true;
  }
  if (timer >= wanderTimer) {
    if (agent)
      agent->setDestination(
          RandomNavSphere(transform().position(), wanderRadius, static_cast<int>(NavSystem::kAllAreas)));
    // Resetting to zero drops any overshoot, so the next interval counts from this frame.
    timer = 0;
  }
}

Vec3 DogController::RandomNavSphere(Vec3 origin, float dist, int layermask) {
  // The random point can lie above or below the ground, so it only serves as the start of the
  // search for walkable ground. When nothing is found, the pet is sent to where it already stands
  // and tries again after the next interval.
  const Vec3 aim = world().random().insideUnitSphere() * dist + origin;
  const auto found =
      world().system<NavSystem>().nearestWalkable(aim, dist, static_cast<std::uint32_t>(layermask));
  return found ? *found : origin;
}

void DogController::reflect(TypeBuilder<DogController>& t) {
  using C = DogController;
  t.field("wanderTimer", &C::wanderTimer)
      .field("agent", &C::agent, Access::Private)
      .field("timer", &C::timer, Access::Private)
      .field("wanderRadius", &C::wanderRadius)
      .field("speedZeroFirst", &C::speedZeroFirst, Access::Private)
      .field("speedIncreaseFirst", &C::speedIncreaseFirst, Access::Private)
      .field("canMove", &C::canMove)
      .field("anim", &C::anim, Access::Private)
      .field("dogNameObject", &C::dogNameObject)
      .field("mainCam", &C::mainCam, Access::Private);
}

}  // namespace soak
