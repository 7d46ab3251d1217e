#include "course/BallGameAnimations.h"

#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorLibrary.h"
#include "platform/core/World.h"

namespace soak {

namespace {

using ClipPtr = std::shared_ptr<AnimationClip>;

ClipPtr clip(std::string name, float duration, bool loops) {
  return std::make_shared<AnimationClip>(std::move(name), duration, loops);
}

/// The ball players' clips and controller, added to `library`.
void addBallGameAnimations(AnimatorLibrary& library) {
  const ClipPtr stand = clip("BallStand", 2.0f, true);
  const ClipPtr volleyIdle = clip("VolleyIdle", 2.0f, true);
  const ClipPtr tennisIdle = clip("TennisIdle", 2.0f, true);
  // A pass ends by telling its player, which lowers the pass flag.
  const ClipPtr volleyPass = clip("VolleyPass", 0.8f, false);
  volleyPass->addEvent({0.8f, "VolleyballAnimSet", {}});
  const ClipPtr tennisPass = clip("TennisPass", 0.8f, false);
  tennisPass->addEvent({0.8f, "TennisballAnimSet", {}});
  // The club meets the ball 1 s into the swing; the ball flies, lies 3 s and is teed
  // again before the next swing.
  const ClipPtr swing = clip("GolfSwing", 6.0f, true);
  swing->addEvent({1.0f, "HitToBall", {}});
  for (const ClipPtr& c : {stand, volleyIdle, tennisIdle, volleyPass, tennisPass, swing})
    library.addClip(c);

  auto player = std::make_shared<AnimatorController>(std::string(kBallPlayerAnimator));
  for (const char* flag : {"isVolleyIdle", "isTennisIdle", "volleyPass", "tennisPass"})
    player->addBool(flag);
  player->addState("Stand", stand)
      .addState("VolleyIdle", volleyIdle)
      .addState("TennisIdle", tennisIdle)
      .addState("VolleyPass", volleyPass)
      .addState("TennisPass", tennisPass)
      .setDefaultState("Stand");
  player->addTransition({"Stand", "VolleyIdle", {AnimatorCondition::boolIs("isVolleyIdle", true)}});
  player->addTransition({"Stand", "TennisIdle", {AnimatorCondition::boolIs("isTennisIdle", true)}});
  player->addTransition(
      {"VolleyIdle", "VolleyPass", {AnimatorCondition::boolIs("volleyPass", true)}});
  player->addTransition(
      {"TennisIdle", "TennisPass", {AnimatorCondition::boolIs("tennisPass", true)}});
  player->addTransition(
      {"VolleyPass", "VolleyIdle", {AnimatorCondition::boolIs("volleyPass", false)}});
  player->addTransition(
      {"TennisPass", "TennisIdle", {AnimatorCondition::boolIs("tennisPass", false)}});
  library.addController(player);

  auto golfer = std::make_shared<AnimatorController>(std::string(kGolferAnimator));
  golfer->addState("Swing", swing).setDefaultState("Swing");
  library.addController(golfer);
}

}  // namespace

void registerBallGameAnimations(World& world) {
  // Made when a scene first looks for an animation, as the people's are.
  world.system<AnimatorLibrary>().addDeferred(addBallGameAnimations);
}

}  // namespace soak
