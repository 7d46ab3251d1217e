// The people's animation controllers: the poses follow the flags by priority,
// the clips call the person's operations at their marked moments, and the
// level end leads out of the run poses for good.

#include <gtest/gtest.h>

#include <string>

#include "course/CourseTypes.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorLibrary.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "runner/PassengerController.h"
#include "runner/PeopleAnimations.h"
#include "runner/RunnerTypes.h"

namespace soak {
namespace {

// Steps a World at 60 frames a second and checks which state each animation controller settles in.
// The fixture registers types and controllers, person() builds someone with an animator and a
// starting pose, and the tests set flags or triggers by name, step, and read the state name back.
// A step has to pass between setting a flag and checking the state. Clips act on the person during
// those steps, so flags and turn counts change without the test touching them.
constexpr float kFrame = 1.0f / 60.0f;

// The type registry is global and outlives a test, while the world and the controllers in it are
// new for each one. Registering types therefore has to bear being repeated.
class PassengerAnimationsTest : public ::testing::Test {
 protected:
  PassengerAnimationsTest() {
    registerRunnerTypes(TypeRegistry::global());
    registerCourseTypes(TypeRegistry::global());
    registerPeopleAnimations(world);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }
  // Rounds to the nearest whole frame. The cast alone cuts down, so a quotient a hair under 66 for
  // 1.1 seconds would run 65 frames.
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

  PassengerController& person(AnimationStates pose,
                              std::string_view controller = kPassengerAnimator,
                              const std::string& tag = "Passenger") {
    GameObject& g = world.createObject("Person");
    g.setTag(tag);
    EXPECT_TRUE(g.addComponent<Animator>().setController(controller));
    auto& p = g.addComponent<PassengerController>();
    // Set before the first step, because start-up turns it into the pose's flag. The second of the
    // two frames below lets the animator enter the matching state.
    p.animationState = pose;
    frames(2);
    return p;
  }
  static std::string state(const PassengerController& p) { return p.animator->currentStateName(); }

  World world;
};

TEST_F(PassengerAnimationsTest, EveryControllerIsRegisteredWithTheFlagsTheGameSets) {
  auto& library = world.system<AnimatorLibrary>();
  auto passenger = library.findController(kPassengerAnimator);
  auto host = library.findController(kHostAnimator);
  auto guard = library.findController(kBodyguardAnimator);
  ASSERT_TRUE(passenger && host && guard);
  for (const char* p :
       {"isTalking", "isWalking", "isCatWalk", "isHandRaise", "isSwimming", "innerSwim",
        "isSlideCharacter", "isNearSliding", "isSliding", "isFalling", "isDancingOut",
        "isDancingInner", "Running", "LeaveHottub", "SpeedMultiplier"}) {
    EXPECT_GE(passenger->findParameter(p), 0) << p;
    EXPECT_GE(host->findParameter(p), 0) << p;
  }
  EXPECT_GE(host->findParameter("ThrowMoney"), 0);
  EXPECT_GE(host->findParameter("isDriving"), 0);
  EXPECT_LT(passenger->findParameter("ThrowMoney"), 0);
  EXPECT_GE(guard->findParameter("Allow"), 0);
  // Registering again replaces the entries instead of failing.
  registerPeopleAnimations(world);
  EXPECT_EQ(library.controllerCount(), 3u);
}

TEST_F(PassengerAnimationsTest, ThePoseFollowsTheHighestFlagSet) {
  PassengerController& p = person(AnimationStates::Talking);
  Animator& a = *p.animator;
  struct Step {
    const char* flag;
    bool value;
    const char* expected;
  };
  // Boarding a swimming seat, then a slide, then the end of the slide.
  const Step steps[] = {
      {"isSwimming", true, "Swimming"},
      {"isSliding", true, "Sliding"},
      {"isSlideCharacter", true, "Sliding"},
      {"isSliding", false, "Swimming"},
      {"isSwimming", false, "SlideCharacter"},
      {"isSlideCharacter", false, "Talking"},
      {"isTalking", false, "Idle"},
      {"innerSwim", true, "InnerSwim"},
  };
  // Flags pile up from row to row. At the third row isTalking, isSwimming, isSliding and
  // isSlideCharacter are all on and Sliding wins; clearing them one by one then uncovers Swimming,
  // SlideCharacter and Talking, which gives the order of priority.
  for (const Step& s : steps) {
    a.setBool(s.flag, s.value);
    frames(2);
    EXPECT_EQ(state(p), s.expected) << s.flag << " = " << s.value;
  }
}

TEST_F(PassengerAnimationsTest, AWaitingPersonLooksLeftAndRightOnItsOwn) {
  PassengerController& p = person(AnimationStates::Idle);
  seconds(1.1f);
  EXPECT_EQ(p.turnCount(), 1);
  seconds(2.5f);
  EXPECT_EQ(p.turnCount(), 2);
  // The first turn goes to 270 degrees and the second to 90, so this also shows that the second
  // turn has run to its end.
  EXPECT_NEAR(p.transform().localEulerAngles().y, 90.0f, 0.01f);
  // Seated people do not turn.
  p.animator->setBool("isSwimming", true);
  seconds(4.0f);
  EXPECT_EQ(p.turnCount(), 2);
}

TEST_F(PassengerAnimationsTest, EachDanceEndsByItselfAndReturnsToTheSeatPose) {
  struct Case {
    const char* seatFlag;
    const char* danceFlag;
    const char* danceState;
    const char* seatState;
  };
  for (const Case& c : {Case{"isSwimming", "isDancingOut", "DanceOut", "Swimming"},
                        Case{"innerSwim", "isDancingInner", "DanceInner", "InnerSwim"}}) {
    SCOPED_TRACE(c.danceState);
    PassengerController& p = person(AnimationStates::Idle);
    // The seat flag stays on beneath the dance: once the clip has cleared the dance flag, this is
    // the pose the person falls back to.
    p.animator->setBool(c.seatFlag, true);
    p.animator->setBool(c.danceFlag, true);
    frames(2);
    EXPECT_EQ(state(p), c.danceState);
    seconds(2.7f);
    EXPECT_FALSE(p.animator->getBool(c.danceFlag));
    EXPECT_EQ(state(p), c.seatState);
  }
}

TEST_F(PassengerAnimationsTest, AFallEndsInTheWater) {
  PassengerController& p = person(AnimationStates::Idle);
  p.animator->setBool("innerSwim", true);
  p.animator->setBool("isFalling", true);
  frames(2);
  EXPECT_EQ(state(p), "Falling");
  // Must still be off here, or finding it on later would not prove that the clip called
  // FallFinish.
  EXPECT_FALSE(p.animator->getBool("isSwimming"));
  seconds(0.8f);
  EXPECT_TRUE(p.animator->getBool("isSwimming"));  // FallFinish
  EXPECT_EQ(state(p), "FallenSwim");
  seconds(1.0f);
  EXPECT_EQ(state(p), "FallenSwim");
}

TEST_F(PassengerAnimationsTest, LeavingTheTubEndsTheRunPosesForGood) {
  PassengerController& p = person(AnimationStates::Swimming);
  Animator& a = *p.animator;
  a.setTrigger("LeaveHottub");
  frames(2);
  EXPECT_EQ(state(p), "LeaveHottub");
  seconds(1.0f);
  EXPECT_EQ(state(p), "Stand");  // although "isSwimming" is still set
  // Running now switches between Stand and Run. A return to Swimming after it is cleared would
  // mean that the seat flag still had a say.
  a.setBool("Running", true);
  frames(2);
  EXPECT_EQ(state(p), "Run");
  a.setBool("Running", false);
  frames(2);
  EXPECT_EQ(state(p), "Stand");
}

TEST_F(PassengerAnimationsTest, ExtraPeopleRunFromTheirPose) {
  PassengerController& p = person(AnimationStates::Handraise);
  // There is no LeaveHottub first: Running has to beat the hand-raise flag, which is still set.
  p.animator->setBool("Running", true);
  frames(2);
  EXPECT_EQ(state(p), "Run");
}

TEST_F(PassengerAnimationsTest, TheHostThrowsMoneyThreeTimesWithTheBanknoteShownMeanwhile) {
  GameObject& money = world.createTemplate("Money shower");
  GameObject& g = world.createObject("Host");
  g.setTag("Pimp");
  ASSERT_TRUE(g.addComponent<Animator>().setController(kHostAnimator));
  GameObject& note = world.createObject("Banknote", &g);
  // Has to start hidden, because the clip's moments flip the banknote rather than set it; starting
  // visible would swap shown and hidden.
  note.setActive(false);
  auto& p = g.addComponent<PassengerController>();
  p.animationState = AnimationStates::Swimming;
  auto& types = TypeRegistry::global();
  ASSERT_TRUE(types.setFromScene(p, "throwMoneyEffect", Value::ofRef(Ref<Object>(&money))).ok);
  ASSERT_TRUE(types.setFromScene(p, "moneyInHand", Value::ofRef(Ref<Object>(&note))).ok);
  frames(2);

  p.animator->setTrigger("ThrowMoney");
  seconds(0.5f);
  EXPECT_EQ(state(p), "ThrowMoney");
  EXPECT_TRUE(note.activeSelf());
  seconds(2.7f);
  EXPECT_FALSE(note.activeSelf());
  EXPECT_EQ(g.childCount(), 4u);  // the banknote and three showers
  EXPECT_EQ(state(p), "Swimming");
}

TEST_F(PassengerAnimationsTest, TheNearSlideMovesThePersonUntilRootMotionStops) {
  PassengerController& p = person(AnimationStates::NearSliding);
  Animator& a = *p.animator;
  a.setApplyRootMotion(true);
  const float z0 = p.transform().position().z;
  seconds(1.0f);
  // The distance covered at normal speed becomes the yardstick for the doubled speed below, so the
  // test need not know the clip's own speed.
  const float normal = p.transform().position().z - z0;
  EXPECT_GT(normal, 1.0f);
  a.setFloat("SpeedMultiplier", 2.0f);
  const float z1 = p.transform().position().z;
  seconds(1.0f);
  EXPECT_NEAR(p.transform().position().z - z1, 2 * normal, 0.1f);
  a.setApplyRootMotion(false);  // what boarding does
  const float z2 = p.transform().position().z;
  seconds(1.0f);
  EXPECT_FLOAT_EQ(p.transform().position().z, z2);
}

TEST_F(PassengerAnimationsTest, BodyguardsStepAsideWhenAllowed) {
  GameObject& g = world.createObject("Bodyguard");
  auto& a = g.addComponent<Animator>();
  ASSERT_TRUE(a.setController(kBodyguardAnimator));
  // This object has no PassengerController, so its state is read straight from the animator.
  frames(2);
  EXPECT_EQ(a.currentStateName(), "Guard");
  a.setTrigger("Allow");
  frames(2);
  EXPECT_EQ(a.currentStateName(), "StepAside");
  seconds(1.2f);
  EXPECT_EQ(a.currentStateName(), "Aside");
}

}  // namespace
}  // namespace soak
