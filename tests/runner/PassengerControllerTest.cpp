// A person of the run: starting poses, the size kept while seated, tanning,
// the look-left-right turns, the other marked moments and passenger obstacles.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "course/CourseTypes.h"
#include "course/PassengerObstacleController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "runner/PassengerController.h"
#include "runner/PeopleAnimations.h"
#include "runner/RunnerTypes.h"
#include "runner/TubController.h"

namespace soak {
namespace {

// Builds people in a small World, steps it at 60 frames a second and reads the results off
// transforms, animator flags, materials and the world's object list. The fixture registers
// component types and animators before a person is made, and its person helper hands one back
// after start-up has run. From there the tests either call the controller's marked moments and
// trigger handler directly or let frames pass for work spread over time. Each test gets a fresh
// world, but cases looped inside one test share it, so their objects pile up.
constexpr float kControllerFrame = 1.0f / 60.0f;
// Tolerance for sizes, positions and colours; the angle checks allow a wider 0.01 degrees.
constexpr float kEps = 1e-4f;

class PassengerTest : public ::testing::Test {
 protected:
  // Runs again for each test while the type registry is global, so registering the same types
  // repeatedly has to stay harmless.
  PassengerTest() {
    // Marked moments reach the components through the shared registry.
    registerRunnerTypes(TypeRegistry::global());
    registerCourseTypes(TypeRegistry::global());
    registerPeopleAnimations(world);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kControllerFrame);
  }
  // Rounds to the nearest whole frame: 0.6 seconds gives 36 frames and 1.1 gives 66. Plain
  // truncation could lose a frame to float error.
  void seconds(float s) { frames(static_cast<int>(s / kControllerFrame + 0.5f)); }

  /// A person with the people's animator, brought to life after `configure`.
  template <class F>
  PassengerController& person(F configure, const std::string& tag = "Passenger",
                              GameObject* parent = nullptr) {
    GameObject& g = world.createObject("Person", parent);
    // Kept inactive while the tag, the animator and the fields are set, so that start-up sees the
    // finished person. Activating first would let it read the default pose and tag.
    g.setActive(false);
    g.setTag(tag);
    auto& animator = g.addComponent<Animator>();
    // The check is not fatal because this function returns a reference, and gtest's fatal
    // assertions need a void function.
    EXPECT_TRUE(animator.setController(tag == "Pimp" ? kHostAnimator : kPassengerAnimator));
    auto& p = g.addComponent<PassengerController>();
    configure(p);
    g.setActive(true);
    frames(1);
    return p;
  }
  PassengerController& person(AnimationStates state = AnimationStates::Idle) {
    return person([state](PassengerController& p) { p.animationState = state; });
  }

  /// Sets a field as a scene file does.
  void set(Component& c, const std::string& field, const Value& v) {
    // Goes through the registry by field name. A failed assertion here leaves this helper but not
    // the calling test, which carries on with the field unset.
    Status s = TypeRegistry::global().setFromScene(c, field, v);
    ASSERT_TRUE(s.ok) << s.message;
  }

  World world;
};

// ---------------------------------------------------------------- starting poses

TEST_F(PassengerTest, EachStartingPoseSetsOnlyItsFlagAndPlaysItsState) {
  // Includes innerSwim, which no case below names, so it is expected to be false for each pose.
  const std::vector<std::string> flags{"isTalking",     "isWalking",  "isCatWalk",
                                       "isHandRaise",   "isSwimming", "isSlideCharacter",
                                       "isNearSliding", "innerSwim"};
  struct Case {
    AnimationStates state;
    const char* flag;  // empty: none
    const char* animState;
  };
  const Case cases[] = {
      {AnimationStates::Idle, "", "Idle"},
      {AnimationStates::Talking, "isTalking", "Talking"},
      {AnimationStates::Walking, "isWalking", "Walking"},
      {AnimationStates::Catwalk, "isCatWalk", "Catwalk"},
      {AnimationStates::Handraise, "isHandRaise", "Handraise"},
      {AnimationStates::Swimming, "isSwimming", "Swimming"},
      {AnimationStates::SlideCharacter, "isSlideCharacter", "SlideCharacter"},
      {AnimationStates::NearSliding, "isNearSliding", "NearSliding"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.animState);
    PassengerController& p = person(c.state);
    ASSERT_TRUE(p.animator);
    // An empty flag name equals none of the list, so the Idle case expects all of them to be
    // false.
    for (const std::string& f : flags) EXPECT_EQ(p.animator->getBool(f), f == c.flag) << f;
    // The flags are already set after the frame inside person; this further frame lets the
    // animator follow them into the matching state.
    frames(1);
    EXPECT_EQ(p.animator->currentStateName(), c.animState);
  }
}

TEST_F(PassengerTest, AStateOutsideTheListSetsNoFlag) {
  // 12 stands for a pose without a flag: poseFlag answers with an empty string and the animator
  // remains in Idle.
  PassengerController& p = person(static_cast<AnimationStates>(12));
  EXPECT_EQ(poseFlag(static_cast<AnimationStates>(12)), "");
  frames(1);
  EXPECT_EQ(p.animator->currentStateName(), "Idle");
}

TEST_F(PassengerTest, APersonWithoutAnimatorStillStarts) {
  GameObject& g = world.createObject("Statue");
  g.setTag("Passenger");
  auto& p = g.addComponent<PassengerController>();
  // A pose that would set a flag if there were an animator, so start-up has to cope with the
  // missing one and still fill in the world scale.
  p.animationState = AnimationStates::Swimming;
  frames(1);
  EXPECT_FALSE(p.animator);
  p.FallFinish();  // no animator: nothing to set, nothing breaks
  p.HandleInnerDanceFinish();
  EXPECT_FLOAT_EQ(p.worldScale.x, PassengerController::kPassengerWorldScale);
}

TEST_F(PassengerTest, StartUpFindsTheTubAndTheSizeToKeep) {
  GameObject& tub = world.createObject("Tub");
  tub.setTag("Tub");
  // The tub is made before the people, because they look for it during their own start-up.
  auto& tubController = tub.addComponent<TubController>();
  struct Case {
    const char* tag;
    float size;
  };
  for (const Case& c : {Case{"Passenger", 2.113549f}, Case{"Pimp", 2.33549f}}) {
    SCOPED_TRACE(c.tag);
    // The tub gives the host 1.7 when it creates it; the host's own start-up replaces it.
    PassengerController& p = person(
        [](PassengerController& q) {
          q.onTub = true;
          q.worldScale = Vec3(1.7f, 1.7f, 1.7f);
        },
        c.tag);
    EXPECT_EQ(p.worldScale, Vec3(c.size, c.size, c.size));
    EXPECT_EQ(p.tub().get(), &tubController);
    EXPECT_EQ(p.turnCount(), 0);
    EXPECT_FALSE(p.isTanned());
  }
}

// ---------------------------------------------------------------- size while seated

TEST_F(PassengerTest, ASeatedPersonKeepsItsWorldSizeWhateverTheTubsScale) {
  // The local scale must undo the product of all parent scales. In the last case that product is
  // (1.2, 0.3, 0.6), so a world size of 2.113549 needs a local scale of about (1.76, 7.05, 3.52).
  struct Case {
    Vec3 tubScale;
    Vec3 followerScale;
  };
  const Case cases[] = {
      {{0.8f, 0.6f, 0.8f}, {1, 1, 1}},
      {{1.4f, 1.4f, 1.4f}, {1, 1, 1}},
      {{0.6f, 0.6f, 0.6f}, {2, 0.5f, 1}},  // the tub's parent scales too
  };
  for (const Case& c : cases) {
    GameObject& follower = world.createObject("Follower");
    follower.transform().setLocalScale(c.followerScale);
    GameObject& tub = world.createObject("Tub", &follower);
    tub.transform().setLocalScale(c.tubScale);
    PassengerController& p = person([](PassengerController&) {}, "Passenger", &tub);
    p.onTub = true;
    // A deliberately wrong size, so the check passes only if the controller corrects it.
    p.transform().setLocalScale(Vec3(3, 3, 3));
    frames(2);  // at least one physics step
    const Vec3 s = p.transform().lossyScale();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(s[i], 2.113549f, kEps) << "axis " << i;
    // The tub grows: the person still keeps its size.
    tub.transform().setLocalScale(c.tubScale * 1.5f);
    // Shows that the scale is worked out again and not just once: in the first case y goes from
    // 0.6 to 0.9, and the local scale must fall from about 3.52 to 2.35.
    frames(2);
    EXPECT_NEAR(p.transform().lossyScale().y, 2.113549f, kEps);
  }
}

// Each person misses one condition: the first is not on the tub, the second is on it but disabled.
// Under a parent scale of 0.5 a correction would turn their 3 into about 4.23, so an unchanged 3
// proves that none took place.
TEST_F(PassengerTest, SizeKeepingStopsOffTheTubAndWhenDisabled) {
  GameObject& tub = world.createObject("Tub");
  tub.transform().setLocalScale(Vec3(0.5f, 0.5f, 0.5f));
  PassengerController& waiting = person([](PassengerController&) {}, "Passenger", &tub);
  waiting.transform().setLocalScale(Vec3(3, 3, 3));
  PassengerController& leaving = person([](PassengerController&) {}, "Passenger", &tub);
  leaving.onTub = true;
  leaving.setEnabled(false);  // the level end disables the component
  leaving.transform().setLocalScale(Vec3(3, 3, 3));
  frames(3);
  EXPECT_EQ(waiting.transform().localScale(), Vec3(3, 3, 3));
  EXPECT_EQ(leaving.transform().localScale(), Vec3(3, 3, 3));
}

TEST_F(PassengerTest, AnAxisFlattenedToNothingIsLeftAtOne) {
  GameObject& tub = world.createObject("Tub");
  // The zero on y would mean dividing by zero; that axis must come out as 1 while x still becomes
  // 2.113549 / 0.5, about 4.23.
  tub.transform().setLocalScale(Vec3(0.5f, 0, 0.5f));
  PassengerController& p = person([](PassengerController&) {}, "Passenger", &tub);
  p.onTub = true;
  frames(2);
  const Vec3 local = p.transform().localScale();
  EXPECT_NEAR(local.x, 2.113549f / 0.5f, kEps);
  EXPECT_FLOAT_EQ(local.y, 1.0f);
  EXPECT_TRUE(std::isfinite(local.z));
}

// ---------------------------------------------------------------- tanning

TEST_F(PassengerTest, TanningTintsTheBodyOnceAndRaisesOneEffect) {
  // The tinted child depends on the number of children: with two or three it is child 1, with four
  // or five it is child 4. With exactly four, that index lies past the end and no part changes
  // colour.
  struct Case {
    std::size_t children;
    std::size_t body;  // past the children: none is tinted
  };
  // Four children ask for child 4, which does not exist.
  for (const Case& c : {Case{3, 1}, Case{5, 4}, Case{2, 1}, Case{4, 4}}) {
    SCOPED_TRACE(c.children);
    GameObject& effectTemplate = world.createTemplate("Bronze");
    // All parts start on this one material, so a tint written straight into it would show on every
    // part and in the check after the loop.
    auto shared = std::make_shared<Material>();
    GameObject& g = world.createObject("Person");
    g.setActive(false);
    g.setTag("Passenger");
    g.transform().setPosition(Vec3(1, 0.5f, 40));
    std::vector<SkinnedMeshRenderer*> meshes;
    for (std::size_t i = 0; i < c.children; ++i)
      meshes.push_back(&world.createObject("Part " + std::to_string(i), &g)
                            .addComponent<SkinnedMeshRenderer>("Body", shared));
    auto& p = g.addComponent<PassengerController>();
    set(p, "bronzeEffect", Value::ofRef(Ref<Object>(&effectTemplate)));
    g.setActive(true);
    frames(1);

    // Counted after start-up and just before the tanning, so the one extra object, found at the
    // back of the list, must be the effect.
    const std::size_t before = world.objects().size();
    p.HandleTanning();
    ASSERT_EQ(world.objects().size(), before + 1);
    GameObject& effect = *world.objects().back();
    EXPECT_EQ(effect.name(), "Bronze");
    // Two units above the person, who stands at y 0.5.
    EXPECT_NEAR(effect.transform().position().y, 2.5f, kEps);
    EXPECT_NEAR(effect.transform().position().z, 40.0f, kEps);
    EXPECT_EQ(effect.transform().localScale(), Vec3(1.5f, 1.5f, 1.5f));

    // The tint takes time to arrive; 66 frames are enough for it to reach its final colour.
    seconds(1.1f);
    const Color tan = PassengerController::kTanColor;
    for (std::size_t i = 0; i < c.children; ++i) {
      const Color got = meshes[i]->sharedMaterial(0)->color();
      if (i == c.body) {
        EXPECT_NEAR(got.r, tan.r, kEps);
        EXPECT_NEAR(got.g, tan.g, kEps);
        EXPECT_NEAR(got.b, tan.b, kEps);
      } else {
        EXPECT_FLOAT_EQ(got.g, 1.0f) << "part " << i << " was tinted";
      }
    }
    // The tan is this person's own: the shared material stays as it was.
    EXPECT_FLOAT_EQ(shared->color().g, 1.0f);

    // A second gate does nothing.
    for (auto* m : meshes) m->sharedMaterial(0)->setColor(Color{0, 0, 1, 1});
    // The parts were just painted blue as a marker. That also writes to the shared material of
    // untinted parts, so it has to come after the check that the shared colour is unchanged.
    p.HandleTanning();
    // Gives a second tint time to show, had one been started.
    seconds(0.5f);
    EXPECT_EQ(world.objects().size(), before + 1);
    for (auto* m : meshes) EXPECT_FLOAT_EQ(m->sharedMaterial(0)->color().b, 1.0f);
    EXPECT_TRUE(p.isTanned());
  }
}

TEST_F(PassengerTest, TanningWithoutBodyOrEffectOnlyMarksThePerson) {
  GameObject& g = world.createObject("Person");
  // With a single child the body index 1 is out of range, and no effect is assigned, so neither a
  // tint nor a new object may result.
  world.createObject("Only child", &g);  // child 1 is missing
  auto& p = g.addComponent<PassengerController>();
  frames(1);
  const std::size_t before = world.objects().size();
  p.HandleTanning();
  frames(2);
  EXPECT_EQ(world.objects().size(), before);
  EXPECT_TRUE(p.isTanned());
}

// ---------------------------------------------------------------- marked moments

TEST_F(PassengerTest, RotateHandlerLooksLeftAndRightInTurn) {
  GameObject& tub = world.createObject("Tub");
  tub.transform().setEulerAngles(Vec3(0, 30, 0));  // the turn is local
  // Talking: a pose whose clip does not turn the person by itself.
  PassengerController& p =
      person([](PassengerController& q) { q.animationState = AnimationStates::Talking; },
             "Passenger", &tub);
  // The angles are absolute and alternate, starting with 270, which is -90 read back in the range
  // 0 to 360. World angles would be 30 degrees more because of the tub.
  const float expected[] = {270, 90, 270, 90};
  for (int i = 0; i < 4; ++i) {
    p.RotateHandler();
    EXPECT_EQ(p.turnCount(), i + 1);
    // The count rises at once, but the turn itself is spread over frames; 0.6 seconds lets it
    // finish before the angle is read and the next one begins.
    seconds(0.6f);
    EXPECT_NEAR(p.transform().localEulerAngles().y, expected[i], 0.01f) << "turn " << i;
  }
}

TEST_F(PassengerTest, FallAndDanceMomentsSetTheirFlags) {
  PassengerController& p = person(AnimationStates::Idle);
  p.FallFinish();
  EXPECT_TRUE(p.animator->getBool("isSwimming"));
  // Both dance flags are raised together to show that each finishing moment clears its own and
  // leaves the other alone.
  p.animator->setBool("isDancingInner", true);
  p.animator->setBool("isDancingOut", true);
  p.HandleInnerDanceFinish();
  EXPECT_FALSE(p.animator->getBool("isDancingInner"));
  EXPECT_TRUE(p.animator->getBool("isDancingOut"));
  p.HandleOutDanceFinish();  // no tub: only the flag
  EXPECT_FALSE(p.animator->getBool("isDancingOut"));
}

TEST_F(PassengerTest, TheOutsideDanceEndRemovesTheTubsDanceEffect) {
  GameObject& tub = world.createObject("Tub");
  tub.setTag("Tub");
  auto& tubController = tub.addComponent<TubController>();
  GameObject& effect = world.createObject("Dance effect");
  tubController.danceEffectObj = &effect;
  // Both people start up after the tub exists and so share it; the second one then finds the
  // effect already removed.
  PassengerController& first = person(AnimationStates::Swimming);
  PassengerController& second = person(AnimationStates::Swimming);
  first.HandleOutDanceFinish();
  // Lets the removal go through before the reference is tested.
  frames(1);
  EXPECT_FALSE(tubController.danceEffectObj);
  second.HandleOutDanceFinish();  // already gone: harmless
  frames(1);
}

TEST_F(PassengerTest, ThrowMoneyPutsTheEffectInTheHand) {
  GameObject& money = world.createTemplate("Money shower");
  // An odd scale on the template, so the final 0.5 can only come from ThrowMoney setting it.
  money.transform().setLocalScale(Vec3(7, 7, 7));
  PassengerController& p = person(
      [&](PassengerController& q) {
        set(q, "throwMoneyEffect", Value::ofRef(Ref<Object>(&money)));
      },
      "Pimp");
  // The person is scaled as well, yet the expected position and scale stay the same, since they
  // are local to the person.
  p.transform().setLocalScale(Vec3(2, 2, 2));
  p.ThrowMoney();
  p.ThrowMoney();
  // Each call adds a child of its own; the checks below look at the second one.
  ASSERT_EQ(p.gameObject().childCount(), 2u);
  const Transform& t = p.gameObject().child(1)->transform();
  EXPECT_NEAR(t.localPosition().x, -0.05f, kEps);
  EXPECT_NEAR(t.localPosition().y, 0.21f, kEps);
  EXPECT_NEAR(t.localPosition().z, 0.26f, kEps);
  // The pitch is set as -83.347 degrees and reads back as 276.653.
  EXPECT_NEAR(t.localEulerAngles().x, 360.0f - 83.347f, 0.01f);
  EXPECT_EQ(t.localScale(), Vec3(0.5f, 0.5f, 0.5f));
}

TEST_F(PassengerTest, ToggleMoneyInHandShowsAndHidesTheBanknote) {
  GameObject* note = nullptr;
  PassengerController& p = person(
      [&](PassengerController& q) {
        // Made inside the configure step because the note needs the person as its parent, yet must
        // be assigned before start-up. The outer pointer keeps it within reach of the test.
        note = &world.createObject("Banknote", &q.gameObject());
        note->setActive(false);
        set(q, "moneyInHand", Value::ofRef(Ref<Object>(note)));
      },
      "Pimp");
  p.ToggleMoneyInHand();
  EXPECT_TRUE(note->activeSelf());
  p.ToggleMoneyInHand();
  EXPECT_FALSE(note->activeSelf());
  world.destroy(*note);
  frames(1);
  p.ToggleMoneyInHand();  // gone: nothing
  // A person with neither money field set: both calls must do nothing, and no child may appear.
  PassengerController& empty = person(AnimationStates::Idle);
  empty.ToggleMoneyInHand();
  empty.ThrowMoney();
  EXPECT_EQ(empty.gameObject().childCount(), 0u);
}

// ---------------------------------------------------------------- passenger obstacles

class PassengerObstacleTest : public PassengerTest {
 protected:
  // An obstacle as the handler expects it: the tag, the marker component and a trigger box, with
  // the sound optional. The tests pass its box to onTriggerEnter themselves and do not wait for a
  // collision.
  GameObject& obstacle(const std::string& tag = "PassengerObstacle", bool withSound = true) {
    GameObject& g = world.createObject("Obstacle");
    g.setTag(tag);
    g.addComponent<PassengerObstacleController>();
    g.addComponent<BoxCollider>().setIsTrigger(true);
    if (withSound) g.addComponent<AudioSource>(std::make_shared<AudioClip>("Bonk", 1.0f));
    return g;
  }
};

TEST_F(PassengerObstacleTest, TheFirstPersonToTouchItUsesItUp) {
  GameObject& o = obstacle();
  PassengerController& seated = person(AnimationStates::Swimming);
  PassengerController& waiting = person(AnimationStates::Idle);  // on the road: counts too
  seated.onTub = true;
  // Valid only until the next frame, in which the collider is removed; both touches have to come
  // before that.
  auto* box = o.getComponent<BoxCollider>();
  seated.onTriggerEnter(*box);
  EXPECT_TRUE(o.getComponent<PassengerObstacleController>()->obstacleEntered);
  EXPECT_TRUE(o.getComponent<AudioSource>()->isPlaying());
  // Silenced so that a second play, wrongly set off by the other person, could be noticed.
  o.getComponent<AudioSource>()->stop();
  waiting.onTriggerEnter(*box);  // same step, collider not yet gone
  EXPECT_FALSE(o.getComponent<AudioSource>()->isPlaying());
  frames(1);
  EXPECT_EQ(o.getComponent<BoxCollider>(), nullptr);
}

TEST_F(PassengerObstacleTest, OtherTagsAndMarkersDoNothing) {
  struct Case {
    const char* tag;
    bool marker;
    bool alreadyEntered;
  };
  // Each case breaks one condition and keeps the other two: a wrong tag, a missing marker, and an
  // obstacle that was already used.
  for (const Case& c : {Case{"Wall", true, false}, Case{"PassengerObstacle", false, false},
                        Case{"PassengerObstacle", true, true}}) {
    SCOPED_TRACE(c.tag);
    GameObject& o = world.createObject("Thing");
    o.setTag(c.tag);
    if (c.marker) o.addComponent<PassengerObstacleController>().obstacleEntered = c.alreadyEntered;
    auto& box = o.addComponent<BoxCollider>();
    auto& sound = o.addComponent<AudioSource>(std::make_shared<AudioClip>("Bonk", 1.0f));
    PassengerController& p = person(AnimationStates::Idle);
    p.onTriggerEnter(box);
    frames(1);
    // Checked after a frame, because a collider on its way out is still there during the step that
    // removes it.
    EXPECT_NE(o.getComponent<BoxCollider>(), nullptr);
    EXPECT_FALSE(sound.isPlaying());
  }
}

TEST_F(PassengerObstacleTest, AnObstacleWithoutSoundStillActs) {
  GameObject& o = obstacle("PassengerObstacle", false);
  PassengerController& p = person(AnimationStates::Idle);
  // With no AudioSource to play, the obstacle must still be marked as entered and lose its
  // collider.
  p.onTriggerEnter(*o.getComponent<BoxCollider>());
  frames(1);
  EXPECT_TRUE(o.getComponent<PassengerObstacleController>()->obstacleEntered);
  EXPECT_EQ(o.getComponent<BoxCollider>(), nullptr);
}

}  // namespace
}  // namespace soak
