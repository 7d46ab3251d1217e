// Capacity gates: driving through one raises or lowers the tub's seats, throws
// off the people who no longer fit, loses the level when more seats go than the
// tub has, widens the road once for a big tub, and fades the gate. Of a double
// gate only the first one passed acts.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../runner/TubTestKit.h"
#include "analytics/AnalyticsClient.h"
#include "course/CapacityGateController.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/TextLabel3D.h"

namespace soak {
namespace {

using namespace tubtest;
using Access = TubControllerTestAccess;  // not the reflection's access kinds

class CapacityGateTest : public TubTest {
 protected:
  static constexpr float kFaded = 60.0f / 255;  // the alpha of a faded gate

  /// A gate set (caption, number label, body) with the number `text`, under `parent`.
  CapacityGateController& gate(const std::string& text, GameObject* parent = nullptr, float z = 0) {
    GameObject& set = world.createObject("Gate set", parent);
    // Further down the road, so that only the test's own contacts reach it.
    set.transform().setLocalPosition(Vec3(0, 0, parent ? z : 200));
    world.createObject("Caption", &set).addComponent<TextLabel3D>("SEATS");
    world.createObject("Number", &set).addComponent<TextLabel3D>(text);
    GameObject& body = world.createObject("Gate", &set);
    body.addComponent<MeshRenderer>("GatePanel", std::make_shared<Material>());
    body.addComponent<BoxCollider>().setIsTrigger(true);
    auto& g = body.addComponent<CapacityGateController>();
    frames(1);
    drainFeedback();
    return g;
  }
  /// The tub drives through the gate.
  void pass(CapacityGateController& g) { g.onTriggerEnter(*tub->getComponent<Collider>()); }

  bool faded(const CapacityGateController& g) const {
    const GameObject& set = *g.gameObject().parent();
    const Material& m = *g.gameObject().getComponent<MeshRenderer>()->sharedMaterial(0);
    const Color label = set.child(1)->getComponent<TextLabel3D>()->color();
    return label.r == 0 && std::abs(label.a - kFaded) < 1e-5f &&
           std::abs(m.color().a - kFaded) < 1e-5f && m.getFloat("_ZWrite", 1) == 0;
  }
  float bulge() const { return mesh->getBlendShapeWeight(0); }
  std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const AnalyticsEvent& e : world.system<AnalyticsClient>().drainEvents())
      out.push_back(e.name);
    return out;
  }
  /// Fills the tub to `aboard` (the host included) at `capacity`, with the bulge settled.
  std::vector<GameObject*> fill(int capacity, int aboard) {
    tc->currentUpperCapacity = capacity;
    std::vector<GameObject*> who = board(aboard - 1);
    seconds(0.6f);
    drainFeedback();
    return who;
  }
  float cameraMoved(const Vec3& start) const {
    return glm::dot(rig->followOffset() - start, camera->transform().forward());
  }
};

// ---------------------------------------------------------------- decreases

struct DecreaseCase {
  int capacity, aboard;  // before the gate, the host included
  const char* label;
  int thrown;
  const char* counter;
  float bulge;   // where the warning ends
  bool pulse;    // whether the fullness pulse runs afterwards
  float camera;  // how far the camera closes in
};

class CapacityDecreaseTest : public CapacityGateTest,
                             public ::testing::WithParamInterface<DecreaseCase> {};

TEST_P(CapacityDecreaseTest, ADecreaseGateShrinksTheTubAndThrowsOffWhoNoLongerFits) {
  const DecreaseCase& k = GetParam();
  build();
  std::vector<GameObject*> aboard = fill(k.capacity, k.aboard);
  const float bulgeBefore = bulge();
  const float scale = tc->currentScale;
  const Vec3 offset = rig->followOffset();
  CapacityGateController& g = gate(k.label);
  pass(g);

  const int n = std::stoi(std::string(k.label).substr(1));
  EXPECT_EQ(tc->currentUpperCapacity, k.capacity - n);
  EXPECT_EQ(counterText(), k.counter);
  EXPECT_EQ(tc->currentPassengerIndex, k.aboard - k.thrown);
  EXPECT_EQ(static_cast<int>(tc->insidePassengers.size()), k.aboard - k.thrown - 1);
  EXPECT_NEAR(tc->currentScale, scale - 0.025f * static_cast<float>(n), 1e-5);
  // The most recently boarded are thrown off, the host never.
  for (int i = 0; i < k.aboard - 1; ++i) {
    GameObject& p = *aboard[static_cast<std::size_t>(i)];
    const bool off = i >= k.aboard - 1 - k.thrown;
    EXPECT_EQ(pc(p).isFallenPassenger, off) << i;
    EXPECT_EQ(pc(p).onTub, !off) << i;
    EXPECT_EQ(p.parent() == tub, !off) << i;
    if (off) {
      EXPECT_TRUE(anim(p).getBool("isFalling")) << i;
      EXPECT_EQ(tc->currentPassengerSituations[static_cast<std::size_t>(pc(p).indexOfPassenger)],
                0);
    }
  }
  EXPECT_TRUE(Access::currentPimp(*tc)->parent() == tub);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sound1"});
  EXPECT_EQ(vibrations(), std::vector<std::string>{"vibration.pop()"});
  EXPECT_TRUE(faded(g));

  seconds(0.6f);
  EXPECT_NEAR(tub->transform().localScale().x, tc->currentScale, 1e-4);
  EXPECT_NEAR(cameraMoved(offset), k.camera, 1e-3);
  EXPECT_EQ(static_cast<bool>(tc->colorTween), k.pulse);
  EXPECT_FLOAT_EQ(bulge(), k.bulge < 0 ? bulgeBefore : k.bulge);
  if (k.thrown > 0) {
    const Ref<GameObject> last(aboard.back());
    seconds(2.0f);  // destroyed 2 s after the jump off
    EXPECT_FALSE(last);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CapacityDecreaseTest,
    ::testing::Values(
        // Three go (list positions 6, 5 and 4); the camera closes in by half a unit a seat.
        DecreaseCase{10, 8, "-5", 3, "5/5", 100, true, 2.5f},
        // Everyone still fits: nobody goes and the camera stays.
        DecreaseCase{10, 8, "-2", 0, "8/8", 100, true, 0},
        DecreaseCase{10, 8, "-1", 0, "8/9", 50, true, 0},
        // Capacity 0: every passenger goes, the host stays, the bulge is left as it was.
        DecreaseCase{5, 5, "-5", 4, "1/0", -1, false, 2.5f}));

TEST_F(CapacityGateTest, ADecreaseOfMoreSeatsThanTheTubHasLosesTheLevel) {
  build();
  follower->setFollowSpeed(35);
  std::vector<GameObject*> aboard = fill(3, 3);
  events();
  CapacityGateController& g = gate("-4");
  pass(g);
  EXPECT_FLOAT_EQ(follower->followSpeed(), 0);
  EXPECT_EQ(events(), std::vector<std::string>{"level_failed"});
  EXPECT_EQ(tc->currentUpperCapacity, 3);
  EXPECT_EQ(tc->currentPassengerIndex, 3);
  for (GameObject* p : aboard) EXPECT_EQ(p->parent(), tub);
  EXPECT_TRUE(faded(g));
  EXPECT_EQ(vibrations(), std::vector<std::string>{"vibration.pop()"});
  pass(g);  // entered: nothing more
  EXPECT_TRUE(events().empty());
}

// ---------------------------------------------------------------- increases

TEST_F(CapacityGateTest, AnIncreaseGrowsTheTubBacksTheCameraAwayAndEndsTheWarning) {
  build();
  fill(6, 6);  // full: pulse and bulge 100
  ASSERT_TRUE(tc->colorTween);
  ASSERT_FLOAT_EQ(bulge(), 100);
  const Vec3 offset = rig->followOffset();
  CapacityGateController& g = gate("+3");
  pass(g);
  EXPECT_EQ(tc->currentUpperCapacity, 9);
  EXPECT_EQ(counterText(), "6/9");
  EXPECT_NEAR(tc->currentScale, 0.675f, 1e-5);
  EXPECT_FALSE(tc->colorTween);
  EXPECT_EQ(tc->titleText->text(), "Lousy");
  frames(10);
  EXPECT_NEAR(bulge(), 67, 1e-3);  // down by 3 a frame, the first step at once
  seconds(0.6f);
  EXPECT_FLOAT_EQ(bulge(), 0);
  EXPECT_EQ(mesh->material(0).color(), (Color{1, 1, 1, 1}));
  expectNear(tub->transform().localScale(), Vec3(0.675f, 0.6f, 0.675f), 1e-4f);
  EXPECT_NEAR(cameraMoved(offset), -0.75f, 1e-3);  // a quarter unit back for every seat
  EXPECT_FALSE(tc->sizeIncreased);
}

TEST_F(CapacityGateTest, PassingTwentyFiveSeatsWidensTheRoadOnceAndNeverOnACurvyLevel) {
  GameObject* raised = nullptr;
  GameObject *left = nullptr, *right = nullptr, *leftSide = nullptr, *rightSide = nullptr;
  build([&] {
    raised = &world.createObject("Raised road");
    raised->setTag("UpRoad");
    raised->transform().setPosition(Vec3(0, 3, 80));
    rightSide = &world.createObject("Right side", raised);
    rightSide->transform().setLocalPosition(Vec3(4, 0, 0));
    leftSide = &world.createObject("Left side", raised);
    leftSide->transform().setLocalPosition(Vec3(-4, 0, 0));
    left = &world.createObject("Left scenery");
    left->setTag("LeftObjects");
    left->transform().setPosition(Vec3(-20, 0, 0));
    right = &world.createObject("Right scenery");
    right->setTag("RightObjects");
    right->transform().setPosition(Vec3(20, 0, 0));
  });
  tc->currentUpperCapacity = 24;
  pass(gate("+2"));
  EXPECT_EQ(tc->currentUpperCapacity, 26);
  EXPECT_TRUE(tc->sizeIncreased);
  EXPECT_FLOAT_EQ(Access::moveLimit(*tc), 13);
  EXPECT_EQ(leftSide->parent(), nullptr);  // moving out on their own
  seconds(0.55f);
  EXPECT_NEAR(road->transform().localScale().x, 1.6f, 1e-4);
  EXPECT_NEAR(raised->transform().localScale().x, 13, 1e-4);
  EXPECT_NEAR(leftSide->transform().position().x, -10, 1e-3);
  EXPECT_NEAR(rightSide->transform().position().x, 10, 1e-3);
  EXPECT_EQ(leftSide->parent(), raised);  // back on their road
  EXPECT_EQ(rightSide->parent(), raised);
  EXPECT_NEAR(left->transform().position().x, -26, 1e-3);
  EXPECT_NEAR(right->transform().position().x, 26, 1e-3);

  // A later increase in the same level does not widen it again.
  pass(gate("+4"));
  EXPECT_EQ(tc->currentUpperCapacity, 30);
  EXPECT_FLOAT_EQ(Access::moveLimit(*tc), 13);
  seconds(0.55f);
  EXPECT_NEAR(road->transform().localScale().x, 1.6f, 1e-4);
}

TEST_F(CapacityGateTest, ACurvyLevelNeverWidensItsRoad) {
  build();
  tc->isCurvyPathLevel = true;
  tc->currentUpperCapacity = 24;
  pass(gate("+2"));
  EXPECT_EQ(tc->currentUpperCapacity, 26);
  EXPECT_FALSE(tc->sizeIncreased);
  EXPECT_FLOAT_EQ(Access::moveLimit(*tc), 7);
  seconds(0.55f);
  EXPECT_NEAR(road->transform().localScale().x, 1, 1e-4);
}

// ---------------------------------------------------------------- double gates, labels, contacts

TEST_F(CapacityGateTest, OfADoubleGateOnlyTheFirstPassedActsAndTheOtherOnlyFades) {
  build();
  GameObject& pair = world.createObject("Double gate");
  pair.setTag("DoubleGateParent");
  pair.transform().setPosition(Vec3(0, 0, 200));
  CapacityGateController& front = gate("+2", &pair, 1);
  CapacityGateController& back = gate("-3", &pair, -1);
  front.isDoubleGate = true;
  back.isDoubleGate = true;
  pass(front);
  EXPECT_TRUE(front.gateHasEntered);
  EXPECT_EQ(tc->currentUpperCapacity, 8);
  drainFeedback();
  pass(back);
  EXPECT_FALSE(back.gateHasEntered);
  EXPECT_EQ(tc->currentUpperCapacity, 8);
  EXPECT_EQ(counterText(), "1/8");
  EXPECT_TRUE(faded(back));
  EXPECT_EQ(vibrations(), std::vector<std::string>{"vibration.pop()"});
  EXPECT_TRUE(sounds().empty());

  // The other way round: the back gate first.
  GameObject& second = world.createObject("Double gate");
  second.setTag("DoubleGateParent");
  second.transform().setPosition(Vec3(0, 0, 220));
  CapacityGateController& front2 = gate("+2", &second, 1);
  CapacityGateController& back2 = gate("+5", &second, -1);
  front2.isDoubleGate = back2.isDoubleGate = true;
  pass(back2);
  pass(front2);
  EXPECT_EQ(tc->currentUpperCapacity, 13);

  // A double gate not under a pair, or standing at z 0, never acts.
  CapacityGateController& loose = gate("+2");
  loose.isDoubleGate = true;
  GameObject& third = world.createObject("Double gate");
  third.setTag("DoubleGateParent");
  third.transform().setPosition(Vec3(0, 0, 240));
  CapacityGateController& middle = gate("+2", &third, 0);
  middle.isDoubleGate = true;
  pass(loose);
  pass(middle);
  EXPECT_EQ(tc->currentUpperCapacity, 13);
  EXPECT_TRUE(faded(loose));
  EXPECT_TRUE(faded(middle));
}

TEST_F(CapacityGateTest, ALabelThatDoesNotParseCountsAsZero) {
  build();
  fill(6, 3);
  for (const char* label : {"+abc", "-4x", "+", "-", "+99999999999", "+ 3"}) {
    SCOPED_TRACE(label);
    GameObject& c = counterObject();
    c.transform().setLocalScale(Vec3(0.7f, 0.7f, 0.7f));
    tc->counterText->setText("stale");
    CapacityGateController& g = gate(label);
    pass(g);
    EXPECT_EQ(tc->currentUpperCapacity, 6);
    EXPECT_NEAR(tc->currentScale, 0.6f, 1e-6);
    EXPECT_EQ(tc->currentPassengerIndex, 3);
    EXPECT_EQ(counterText(), "3/6");  // rewritten
    EXPECT_TRUE(faded(g));
    EXPECT_EQ(vibrations(), std::vector<std::string>{"vibration.pop()"});
    frames(3);
    EXPECT_NE(c.transform().localScale().x, 0.7f);  // popped
    seconds(0.2f);
  }
  EXPECT_EQ(events(), std::vector<std::string>{});  // never lost
}

TEST_F(CapacityGateTest, AGateOnlyHearsTheTubAndOnlyOnce) {
  build();
  CapacityGateController& g = gate("+2");
  GameObject& someone = *people(1)[0];
  g.onTriggerEnter(*someone.getComponent<Collider>());
  EXPECT_EQ(tc->currentUpperCapacity, 6);
  EXPECT_FALSE(faded(g));
  EXPECT_TRUE(vibrations().empty());

  pass(g);
  pass(g);  // the second contact does nothing at all
  EXPECT_EQ(tc->currentUpperCapacity, 8);
  EXPECT_EQ(vibrations(), std::vector<std::string>{"vibration.pop()"});
  EXPECT_EQ(sounds(), std::vector<std::string>{"sound1"});
}

TEST_F(CapacityGateTest, AnEmptyLabelStillFadesTheGate) {
  build();
  CapacityGateController& g = gate("");
  pass(g);
  EXPECT_EQ(tc->currentUpperCapacity, 6);
  EXPECT_TRUE(faded(g));
  EXPECT_TRUE(g.gateHasEntered);
}

}  // namespace
}  // namespace soak
