#include "runner/PeopleAnimations.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorLibrary.h"
#include "platform/core/World.h"

namespace soak {

namespace {

using ClipPtr = std::shared_ptr<const AnimationClip>;

/// A run pose: the state and the flag that asks for it, highest priority first.
struct Pose {
  const char* state;
  const char* flag;
};

// Row order is the priority, so moving a row changes which pose wins when several flags are set.
// Each state named here must also be added in addPersonStates, because links are made to all of
// them.
constexpr Pose kPoses[] = {
    {"Falling", "isFalling"},
    {"Sliding", "isSliding"},
    {"DanceOut", "isDancingOut"},
    {"DanceInner", "isDancingInner"},
    {"Swimming", "isSwimming"},
    {"InnerSwim", "innerSwim"},
    {"SlideCharacter", "isSlideCharacter"},
    {"NearSliding", "isNearSliding"},
    {"Handraise", "isHandRaise"},
    {"Catwalk", "isCatWalk"},
    {"Walking", "isWalking"},
    {"Talking", "isTalking"},
};
// Idle has no row because no flag asks for it; it is what remains when every flag in the table is
// off.
constexpr const char* kIdle = "Idle";

ClipPtr loop(std::string name, float duration) {
  return std::make_shared<AnimationClip>(std::move(name), duration, true);
}

ClipPtr once(std::string name, float duration, std::vector<AnimationEvent> events = {}) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), duration, false);
  for (auto& e : events) clip->addEvent(std::move(e));
  return clip;
}

/// The clips every person shares, registered so that tools can name them too.
struct PeopleClips {
  // A new clip has to be added in three places: here, in makeClips, and in the list that
  // registerPeopleAnimations walks.
  ClipPtr idle, talking, walking, catwalk, handraise, swimming, innerSwim, slideCharacter,
      nearSliding, sliding, falling, fallenSwim, danceOut, danceInner, leaveHottub, stand, run,
      throwMoney, driving, guard, stepAside, aside;
};

PeopleClips makeClips() {
  PeopleClips c;
  // A waiting person looks left and right in turn.
  auto idle = std::make_shared<AnimationClip>("Idle", 4.0f, true);
  // Two turns per loop bring the person back to the same side at the start of each round, as
  // RotateHandler alternates. The 2 seconds between them leave room for its half-second turn.
  idle->addEvent({1.0f, "RotateHandler", {}});
  idle->addEvent({3.0f, "RotateHandler", {}});
  c.idle = idle;
  c.talking = loop("Talking", 3.0f);
  c.walking = loop("Walking", 1.2f);
  c.catwalk = loop("Catwalk", 1.2f);
  c.handraise = loop("Handraise", 2.0f);
  c.swimming = loop("Swimming", 2.0f);
  c.innerSwim = loop("InnerSwim", 2.0f);
  c.slideCharacter = loop("SlideCharacter", 1.0f);
  // People beside a slide move by their animation until they board.
  auto nearSliding = std::make_shared<AnimationClip>("NearSliding", 1.0f, true);
  // The forward movement belongs to the clip, whose state takes its playback speed from
  // SpeedMultiplier.
  nearSliding->setRootMotion(Vec3(0, 0, 1.5f));
  c.nearSliding = nearSliding;
  c.sliding = loop("Sliding", 1.0f);
  // The event sits at the very end of the clip; FallFinish raises isSwimming, the flag that the
  // way out to FallenSwim waits for.
  c.falling = once("Falling", 0.6f, {{0.6f, "FallFinish", {}}});
  c.fallenSwim = loop("FallenSwim", 2.0f);
  // The closing event clears isDancingOut. While that flag stays set, every link from this state
  // to a lower pose is blocked, so the person could not return to swimming. The inner dance works
  // the same way with its own flag.
  c.danceOut = once("DanceOut", 2.5f, {{2.5f, "HandleOutDanceFinish", {}}});
  c.danceInner = once("DanceInner", 2.5f, {{2.5f, "HandleInnerDanceFinish", {}}});
  c.leaveHottub = once("LeaveHottub", 0.8f);
  c.stand = loop("Stand", 2.0f);
  c.run = loop("Run", 0.7f);
  // The toggles at 0.2 s and 2.8 s enclose the three throws, which come 0.7 s apart, so the note
  // is changed before the first and changed back after the last.
  c.throwMoney = once("ThrowMoney", 3.0f,
                      {{0.2f, "ToggleMoneyInHand", {}},
                       {0.8f, "ThrowMoney", {}},
                       {1.5f, "ThrowMoney", {}},
                       {2.2f, "ThrowMoney", {}},
                       {2.8f, "ToggleMoneyInHand", {}}});
  c.driving = loop("Driving", 2.0f);
  c.guard = loop("Guard", 3.0f);
  c.stepAside = once("StepAside", 1.0f);
  c.aside = loop("Aside", 3.0f);
  return c;
}

/// Transitions from `from` to the pose its flags ask for; with `afterPlay` they
/// wait until the state has played once (a gesture finishes first).
void addPoseLinks(AnimatorController& a, const std::string& from, bool afterPlay) {
  // Collects "flag is off" conditions for the rows already passed, and each link gets a copy. The
  // link to Handraise, the ninth row, thus needs the eight flags above it off and isHandRaise on,
  // so two pose links out of one state can't match together.
  std::vector<AnimatorCondition> higherOff;
  for (const Pose& pose : kPoses) {
    // A state gets no link to itself, but its flag still joins the list below. That keeps the
    // person in the state while its own flag is on and no higher one is.
    if (from != pose.state) {
      AnimatorTransition t{from, pose.state, higherOff, afterPlay, 1.0f, false};
      t.conditions.push_back(AnimatorCondition::boolIs(pose.flag, true));
      a.addTransition(std::move(t));
    }
    higherOff.push_back(AnimatorCondition::boolIs(pose.flag, false));
  }
  // By now the list holds all twelve flags, so Idle is entered only when every one of them is off.
  if (from != kIdle) a.addTransition({from, kIdle, higherOff, afterPlay, 1.0f, false});
}

/// The people's shared part: parameters, run poses, the fall, the dances, and
/// the way out of the tub onto the island.
void addPersonStates(AnimatorController& a, const PeopleClips& c) {
  for (const Pose& pose : kPoses) a.addBool(pose.flag);
  // SpeedMultiplier starts at 1, so the near-slide plays at its normal speed until some code
  // changes it.
  a.addBool("Running").addTrigger("LeaveHottub").addFloat("SpeedMultiplier", 1.0f);

  a.addState(kIdle, c.idle)
      .addState("Talking", c.talking)
      .addState("Walking", c.walking)
      .addState("Catwalk", c.catwalk)
      .addState("Handraise", c.handraise)
      .addState("Swimming", c.swimming)
      .addState("InnerSwim", c.innerSwim)
      .addState("SlideCharacter", c.slideCharacter)
      .addState(AnimatorState{"NearSliding", c.nearSliding, 1.0f, "SpeedMultiplier"})
      .addState("Sliding", c.sliding)
      .addState("Falling", c.falling)
      .addState("FallenSwim", c.fallenSwim)
      .addState("DanceOut", c.danceOut)
      .addState("DanceInner", c.danceInner)
      .addState("LeaveHottub", c.leaveHottub)
      .addState("Stand", c.stand)
      .addState("Run", c.run);

  // Leaving can start from any state, so it needs no link from each seated pose.
  a.addTransition({std::string(AnimatorTransition::kAnyState),
                   "LeaveHottub",
                   {AnimatorCondition::trigger("LeaveHottub")},
                   false,
                   1.0f,
                   false});
  // A fallen person swims once the fall has played; it is not seated any more.
  a.addTransition({"Falling",
                   "FallenSwim",
                   {AnimatorCondition::boolIs("isSwimming", true)},
                   true,
                   1.0f,
                   false});

  // Idle and the twelve table states get pose links. LeaveHottub, Stand and Run are left out, so a
  // pose flag still set from the ride can't pull a person on the island back into a seated pose.
  std::vector<std::string> runStates{kIdle};
  for (const Pose& pose : kPoses) runStates.emplace_back(pose.state);
  for (const std::string& from : runStates) {
    // People who were never aboard (the island's extra people) run from their pose.
    if (from != "Falling")
      a.addTransition(
          {from, "Run", {AnimatorCondition::boolIs("Running", true)}, false, 1.0f, false});
    // These links don't wait for the clip to end, so a pose gives way as soon as the flags change.
    addPoseLinks(a, from, false);
  }

  // No condition is given: the end of the 0.8 s jump alone moves the person on.
  a.addTransition({"LeaveHottub", "Stand", {}, true, 1.0f, false});
  a.addTransition(
      {"Stand", "Run", {AnimatorCondition::boolIs("Running", true)}, false, 1.0f, false});
  a.addTransition(
      {"Run", "Stand", {AnimatorCondition::boolIs("Running", false)}, false, 1.0f, false});
}

std::shared_ptr<AnimatorController> passengerController(const PeopleClips& c) {
  auto a = std::make_shared<AnimatorController>(std::string(kPassengerAnimator));
  addPersonStates(*a, c);
  return a;
}

std::shared_ptr<AnimatorController> hostController(const PeopleClips& c) {
  auto a = std::make_shared<AnimatorController>(std::string(kHostAnimator));
  addPersonStates(*a, c);
  a->addTrigger("ThrowMoney").addTrigger("isDriving");
  a->addState("ThrowMoney", c.throwMoney).addState("Driving", c.driving);
  a->addTransition({std::string(AnimatorTransition::kAnyState),
                    "ThrowMoney",
                    {AnimatorCondition::trigger("ThrowMoney")},
                    false,
                    1.0f,
                    false});
  // Driving has no pose links out, so changing the pose flags doesn't end it; only a trigger that
  // acts from any state does.
  a->addTransition({std::string(AnimatorTransition::kAnyState),
                    "Driving",
                    {AnimatorCondition::trigger("isDriving")},
                    false,
                    1.0f,
                    false});
  // After the throw the host goes back to the pose its flags ask for.
  addPoseLinks(*a, "ThrowMoney", true);
  return a;
}

std::shared_ptr<AnimatorController> bodyguardController(const PeopleClips& c) {
  auto a = std::make_shared<AnimatorController>(std::string(kBodyguardAnimator));
  a->addTrigger("Allow");
  a->addState("Guard", c.guard).addState("StepAside", c.stepAside).addState("Aside", c.aside);
  // The chain runs one way. No transition leads back to Guard, so a bodyguard who has stepped
  // aside stays there.
  a->addTransition(
      {"Guard", "StepAside", {AnimatorCondition::trigger("Allow")}, false, 1.0f, false});
  a->addTransition({"StepAside", "Aside", {}, true, 1.0f, false});
  return a;
}

/// The people's clips and controllers, added to `library`.
void addPeopleAnimations(AnimatorLibrary& library) {
  const PeopleClips c = makeClips();
  for (const ClipPtr& clip :
       {c.idle,      c.talking,        c.walking,     c.catwalk, c.handraise, c.swimming,
        c.innerSwim, c.slideCharacter, c.nearSliding, c.sliding, c.falling,   c.fallenSwim,
        c.danceOut,  c.danceInner,     c.leaveHottub, c.stand,   c.run,       c.throwMoney,
        c.driving,   c.guard,          c.stepAside,   c.aside})
    library.addClip(clip);
  library.addController(passengerController(c));
  library.addController(hostController(c));
  library.addController(bodyguardController(c));
}

}  // namespace

void registerPeopleAnimations(World& world) {
  // Made when a scene first looks for an animation: the loading scene shows no one.
  world.system<AnimatorLibrary>().addDeferred(addPeopleAnimations);
}

}  // namespace soak
