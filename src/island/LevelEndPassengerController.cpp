/*
 * Moves one follower in two ways: while it is sent to a building its rigidbody is steered there
 * each frame, and while followPimp is set its navigation agent chases the host. The host component
 * switches between the two by changing goingToConstruction, followPimp, the target and the agent
 * together. This component reads that state every frame and derives the Running flag from the
 * agent's speed.
 */
#include "island/LevelEndPassengerController.h"

#include "island/LevelEndPimpController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Rigidbody.h"

namespace soak {

void LevelEndPassengerController::onStart() {
  located = false;
  goingToConstruction = false;
  agent = gameObject().getComponent<NavAgent>();
  anim = gameObject().getComponent<Animator>();
  pimp = world().findWithTag("Pimp");
  levelEndPimpController = pimp ? pimp->getComponent<LevelEndPimpController>() : nullptr;
}

void LevelEndPassengerController::onUpdate() {
  if (goingToConstruction && targetConstruction && rb) {
    // A follower in flight keeps aiming at its building: a bump off the host or another
    // follower on the way would otherwise send it past the door.
    const Vec3 to = targetConstruction->transform().position() - transform().position();
    const Vec3 flat(to.x, 0, to.z);
    // Height is left out, so the flight is level. Almost exactly above or below the target there
    // is no direction to normalize, and the velocity stays as it was.
    if (mathf::magnitude(flat) > 1e-3f)
      rb->setVelocity(mathf::normalized(flat) * LevelEndPimpController::kSendSpeed);
  }
  // A sent follower stops here, because sending it clears followPimp.
  if (!followPimp) return;
  if (levelEndPimpController && levelEndPimpController->inTrigger && goingToConstruction) return;
  Follow();
  // The agent walks the follower; a bump from another body must not keep it drifting.
  if (rb && !goingToConstruction) rb->setVelocity(vec::zero);
  velocityMag = agent ? mathf::magnitude(agent->velocity()) : 0.0f;
  const bool running = anim && anim->getBool("Running");
  // Running goes off below 1 and on from 3. A speed of 2 keeps whichever state it had, so the
  // animation does not flicker around a single threshold.
  if (velocityMag < 1 && running) {
    if (agent) agent->setVelocity(vec::zero);
    anim->setBool("Running", false);
    return;
  }
  if (velocityMag >= 3 && !running && anim) anim->setBool("Running", true);
}

void LevelEndPassengerController::Follow() {
  // Sending a follower disables its agent, and a disabled agent is given no destination.
  if (agent && pimp && agent->isActiveAndEnabled())
    agent->setDestination(pimp->transform().position());
}

void LevelEndPassengerController::reflect(TypeBuilder<LevelEndPassengerController>& t) {
  using C = LevelEndPassengerController;
  t.field("followPimp", &C::followPimp)
      .field("rb", &C::rb)
      .field("targetConstruction", &C::targetConstruction)
      .field("located", &C::located)
      .field("goingToConstruction", &C::goingToConstruction)
      .field("pimp", &C::pimp, Access::Private)
      .field("levelEndPimpController", &C::levelEndPimpController, Access::Private)
      .field("agent", &C::agent)
      .field("anim", &C::anim)
      .field("initialPosInBonus", &C::initialPosInBonus)
      .field("velocityMag", &C::velocityMag, Access::Private)
      .op("Follow", &C::Follow);
}

}  // namespace soak
