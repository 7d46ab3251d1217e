// Course objects with contacts of their own: walls and posts that cost a
// passenger (a post also shatters and blasts), passenger obstacles, tanning
// gates, and the looks of activity gates and fountains.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../runner/TubTestKit.h"
#include "analytics/AnalyticsClient.h"
#include "course/PassengerObstacleController.h"
#include "course/TanGateController.h"
#include "course/WallController.h"
#include "platform/destruction/Destructible.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/TextLabel3D.h"

namespace soak {
namespace {

using namespace tubtest;
using Access = TubControllerTestAccess;  // not the reflection's access kinds

// An alpha of 60 on the 0 to 255 scale, about 0.235. Checks against it allow a tolerance of 1e-5,
// since the fade may reach the value by another calculation.
constexpr float kGateFaded = 60.0f / 255;
constexpr float kFountainFaded = 80.0f / 255;

// Builds course objects on the running level and hands colliders straight to their onTriggerEnter.
// A contact therefore happens exactly when a test asks for it, in the order it asks, without
// steering the tub into anything.
class CourseObjectsTest : public TubTest {
 protected:
  /// A wall piece or a post further down the road, with a sound of its own.
  GameObject& wall(const std::string& tag) {
    GameObject& g = courseObject(tag);
    // Far enough ahead that the frames a test steps bring no contact of their own. The collider
    // comes from courseObject, and the clip's name is what sounds() later reports.
    g.transform().setPosition(Vec3(1, 0, 200));
    g.addComponent<WallController>();
    g.addComponent<AudioSource>().setClip(std::make_shared<AudioClip>("crash", 1.0f));
    return g;
  }
  Collider& tubCollider() const { return *tub->getComponent<Collider>(); }
  static Collider& colliderOf(GameObject& g) { return *g.getComponent<Collider>(); }
  // Returns the names of the events gathered since the last call and empties the queue. A call
  // whose result is dropped therefore serves to discard what happened while the level was being
  // built.
  std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const AnalyticsEvent& e : world.system<AnalyticsClient>().drainEvents())
      out.push_back(e.name);
    return out;
  }
  // Reads a field the class does not expose, by name through the type registry. A renamed or
  // unregistered field fails the test with that name in the message instead of passing as false.
  bool privateFlag(const Component& c, const std::string& field) {
    Value v;
    EXPECT_TRUE(types().get(c, field, v).ok) << field;
    return v.b;
  }
  static float alpha(const RendererComponent& r, std::size_t i = 0) {
    return r.sharedMaterial(i)->color().a;
  }
  // Gives the renderer a separate Material in each slot, so a fade that misses one slot cannot be
  // hidden by a shared material. At least one is required, because list[0] is read straight away.
  MeshRenderer& mesh(GameObject& g, std::size_t materials = 1) {
    std::vector<std::shared_ptr<Material>> list;
    for (std::size_t i = 0; i < materials; ++i) list.push_back(std::make_shared<Material>());
    auto& r = g.addComponent<MeshRenderer>("Mesh", list[0]);
    r.setSharedMaterials(list);
    return r;
  }
};

// ---------------------------------------------------------------- walls and posts

TEST_F(CourseObjectsTest, TheTubAndAPassengerHittingAWallTogetherCostOnePassenger) {
  build();
  std::vector<GameObject*> aboard = board(3);
  GameObject& w = wall("Wall");
  frames(1);
  // Drops the sounds and vibrations recorded while people boarded, so the checks below see those
  // of the hit alone.
  drainFeedback();
  // The tub's contact takes a passenger and uses the wall up; the passenger's contact right after
  // it adds no loss, sound or vibration. The index stays one above the length of the passenger
  // list: two people left inside, index 3.
  w.getComponent<WallController>()->onTriggerEnter(tubCollider());
  w.getComponent<WallController>()->onTriggerEnter(colliderOf(*aboard[0]));
  EXPECT_EQ(tc->currentPassengerIndex, 3);
  EXPECT_EQ(tc->insidePassengers.size(), 2u);
  EXPECT_EQ(sounds(), std::vector<std::string>{"crash"});
  EXPECT_EQ(vibrations(), std::vector<std::string>{"vibration.pop()"});
  EXPECT_NE(w.getComponent<BoxCollider>(), nullptr);  // a wall keeps its collider

  // Anything but the tub or a passenger is ignored.
  GameObject& other = wall("Wall");
  // The crate meets a wall that has not been hit yet, so the silence that follows comes from what
  // touched it and not from the wall being used up.
  GameObject& crate = courseObject("Crate");
  frames(1);
  other.getComponent<WallController>()->onTriggerEnter(colliderOf(crate));
  EXPECT_EQ(tc->currentPassengerIndex, 3);
  EXPECT_TRUE(sounds().empty());
}

TEST_F(CourseObjectsTest, AWallHitWithTheHostAloneLosesTheLevel) {
  build();
  // A speed other than zero, so that the 0 read after the hit can only mean that losing the level
  // stopped the tub.
  follower->setFollowSpeed(35);
  GameObject& w = wall("Wall");
  frames(1);
  // Empties the queue of events from the start of the level; level_failed must then be the single
  // event left by the hit.
  events();
  w.getComponent<WallController>()->onTriggerEnter(tubCollider());
  EXPECT_FLOAT_EQ(follower->followSpeed(), 0);
  EXPECT_EQ(events(), std::vector<std::string>{"level_failed"});
}

TEST_F(CourseObjectsTest, APostShattersBlastsTheBodiesAroundAndCostsOnePassenger) {
  build();
  std::vector<GameObject*> aboard = board(2);
  GameObject& post = wall("Direk");
  for (float y : {0.5f, 1.5f}) {
    GameObject& piece = world.createObject("Piece", &post);
    // Two child pieces, at heights 0.5 and 1.5, which Destructible is expected to count as the
    // post's fragments once it breaks.
    piece.transform().setLocalPosition(Vec3(0, y, 0));
  }
  auto& pieces = post.addComponent<Destructible>();
  GameObject& crate = world.createObject("Crate");
  // Two units to the tub's right, so a blast centred on the tub pushes the crate along positive x.
  // Gravity is off and nothing else moves the body, which leaves the blast as the source of its
  // velocity.
  crate.transform().setPosition(tub->transform().position() + Vec3(2, 0, 0));
  crate.addComponent<BoxCollider>();
  auto& body = crate.addComponent<Rigidbody>();
  body.setUseGravity(false);
  frames(1);
  drainFeedback();

  post.getComponent<WallController>()->onTriggerEnter(tubCollider());
  EXPECT_TRUE(pieces.isBroken());
  EXPECT_EQ(pieces.pieces().size(), 2u);
  EXPECT_EQ(tc->currentPassengerIndex, 2);
  EXPECT_EQ(post.getComponent<BoxCollider>(), nullptr);  // it can no longer be touched
  EXPECT_EQ(sounds(), std::vector<std::string>{"crash"});
  EXPECT_EQ(vibrations(), std::vector<std::string>{"vibration.pop()"});
  // The push shows in the body's velocity after a physics step, so one step of 0.02 seconds runs
  // before it is read.
  world.step(0.02f);
  EXPECT_GT(body.velocity().x, 1);  // pushed away from the tub

  // The collider is already gone, so this contact could not come from the physics. Calling the
  // handler by hand shows that the controller itself refuses to charge a second passenger.
  post.getComponent<WallController>()->onTriggerEnter(colliderOf(*aboard[0]));
  EXPECT_EQ(tc->currentPassengerIndex, 2);  // once
}

// ---------------------------------------------------------------- passenger obstacles

TEST_F(CourseObjectsTest, APassengerObstacleDropsTheNearestPassengerInwardsOnce) {
  build();
  std::vector<GameObject*> aboard = board(2);
  seconds(0.35f);
  // Places the two on either side of the road so that the nearest one is beyond doubt. From the
  // obstacle at (3.5, 1, 23), the first is about 3.0 units away and the second about 7.2.
  aboard[0]->transform().setPosition(Vec3(3, 1, 20));
  aboard[1]->transform().setPosition(Vec3(-3, 1, 20));
  GameObject& bar = courseObject("PassengerObstacle");
  bar.transform().setPosition(Vec3(3.5f, 1, 23));
  bar.addComponent<PassengerObstacleController>();
  frames(1);
  // A Ref turns false once its object is destroyed, whereas the plain pointer in aboard would
  // dangle. The falling passenger is removed later in this test, so the checks after the fall go
  // through this handle.
  const Ref<GameObject> hit(aboard[0]);
  Collider& touched = colliderOf(bar);
  // The other person brushes it first: still the one nearest to the obstacle goes,
  // and the second contact finds it used.
  aboard[1]->getComponent<PassengerController>()->onTriggerEnter(touched);
  aboard[0]->getComponent<PassengerController>()->onTriggerEnter(touched);
  EXPECT_EQ(tc->currentPassengerIndex, 2);
  ASSERT_EQ(tc->insidePassengers.size(), 1u);
  EXPECT_EQ(tc->insidePassengers[0].get(), aboard[1]);
  EXPECT_TRUE(anim(*aboard[0]).getBool("isFalling"));
  // Long enough for the sideways throw to finish but not for the removal: x goes from 3 to 1 and z
  // from 20 to 21. By 0.75 seconds in total the passenger is gone.
  seconds(0.6f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->transform().position().x, 1, 0.1f);   // two units towards the middle
  EXPECT_NEAR(hit->transform().position().z, 21, 0.1f);  // one forwards
  seconds(0.15f);
  EXPECT_FALSE(hit);
}

// ---------------------------------------------------------------- tanning gates

class TanGateTest : public CourseObjectsTest {
 protected:
  /// A tanning gate: a framed parent with a mesh whose child 0 has a mesh, and the body.
  TanGateController& tanGate(float z) {
    // The frame and its first child carry the meshes that faded() reads, while the controller sits
    // on a sibling of that child. Front must be created before the body, because it is looked up
    // as child 0.
    GameObject& frame = world.createObject("Tan gate");
    frame.transform().setPosition(Vec3(0, 0, z));
    mesh(frame);
    mesh(world.createObject("Front", &frame));
    GameObject& body = courseObject("TanGate", &frame);
    body.transform().setPosition(Vec3(0, 0, z));
    return body.addComponent<TanGateController>();
  }
  bool faded(TanGateController& g) {
    GameObject& frame = *g.gameObject().parent();
    // True when both meshes are at the faded alpha; a gate that fades just one of them counts as
    // not faded.
    return std::abs(alpha(*frame.getComponent<MeshRenderer>()) - kGateFaded) < 1e-5f &&
           std::abs(alpha(*frame.child(0)->getComponent<MeshRenderer>()) - kGateFaded) < 1e-5f;
  }
  bool tanned(GameObject& person) {
    return privateFlag(*person.getComponent<PassengerController>(), "tanGateEntered");
  }
};

// Follows two separate effects, tanning a person and fading the gate. The first contact fades the
// gate, yet it must go on tanning people who come through afterwards.
TEST_F(TanGateTest, PassengersThroughTheGateAreTannedOnceAndTheGateFades) {
  build();
  std::vector<GameObject*> aboard = board(2);
  TanGateController& first = tanGate(200);
  TanGateController& second = tanGate(260);
  frames(1);
  EXPECT_FALSE(faded(first));
  // Only passengers touch it (the tub missed it): they are tanned and it still fades.
  first.onTriggerEnter(colliderOf(*aboard[0]));
  EXPECT_TRUE(tanned(*aboard[0]));
  EXPECT_FALSE(tanned(*aboard[1]));
  EXPECT_TRUE(faded(first));
  first.onTriggerEnter(colliderOf(*aboard[1]));
  EXPECT_TRUE(tanned(*aboard[1]));

  // A second gate tans people who boarded since; the tub only fades it.
  GameObject& late = *board(1)[0];
  // A newly boarded passenger starts untanned even though others aboard have been through a gate,
  // so the flag belongs to the person and not to the tub.
  EXPECT_FALSE(tanned(late));
  second.onTriggerEnter(tubCollider());
  EXPECT_TRUE(faded(second));
  EXPECT_FALSE(tanned(late));
  // The tub has already faded this gate. The passenger is still tanned, which shows that fading
  // does not close the gate to people.
  second.onTriggerEnter(colliderOf(late));
  EXPECT_TRUE(tanned(late));

  // Anything else neither tans nor fades.
  TanGateController& third = tanGate(300);
  frames(1);
  third.onTriggerEnter(colliderOf(courseObject("Crate")));
  EXPECT_FALSE(faded(third));
}

// ---------------------------------------------------------------- activity gates

TEST_F(CourseObjectsTest, AnActivityGateFadesItsLabelBodyAndFrameOnce) {
  build();
  GameObject& frame = world.createObject("Activity gate");
  // Two materials on the frame, so the fade has to reach both slots and not stop at the first.
  MeshRenderer& frameLook = mesh(frame, 2);
  auto& label = world.createObject("Label", &frame).addComponent<TextLabel3D>("DANCE");
  GameObject& body = courseObject("ActivityGate", &frame);
  body.transform().setPosition(Vec3(0, 0, 200));
  MeshRenderer& bodyLook = mesh(body);
  auto& gate = body.addComponent<ActivityGateController>();
  gate.activityType = "Dance";
  frames(1);
  touch(body);
  EXPECT_EQ(label.color().r, 0);
  EXPECT_NEAR(label.color().a, kGateFaded, 1e-5);
  EXPECT_NEAR(alpha(bodyLook), kGateFaded, 1e-5);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(alpha(frameLook, i), kGateFaded, 1e-5);
    // The second argument is the value returned when the property is missing. With 1 as that
    // fallback, reading 0 proves the fade switched depth writing off explicitly.
    EXPECT_EQ(frameLook.sharedMaterial(i)->getFloat("_ZWrite", 1), 0);
  }
}

// ---------------------------------------------------------------- fountains

class FountainTest : public CourseObjectsTest {
 protected:
  /// A fountain with three liquids (sprays with an inner spray, decorations) and
  /// three materials, the third the tube.
  FountainController& fountain(int liquidNumber, float z) {
    GameObject& f = world.createObject("Fountain");
    // Kept inactive while it is put together, so the controller starts with its children in place
    // and liquidNumber set. Activating it earlier would start it on a half-built fountain.
    f.setActive(false);
    f.setTag("Fountain");
    f.transform().setPosition(Vec3(4, 0, z));
    f.addComponent<BoxCollider>().setIsTrigger(true);
    mesh(f, 3);
    GameObject& sprays = world.createObject("Sprays", &f);
    GameObject& decorations = world.createObject("Decorations", &f);
    // Blue, magenta and green for liquids 0, 1 and 2. The sprays and decorations are created in
    // the same order, so a liquid's number is also its child index in both groups.
    const Color colours[] = {{0, 0, 1, 1}, {1, 0, 1, 1}, {0, 1, 0, 1}};
    for (int i = 0; i < 3; ++i) {
      GameObject& spray = world.createObject("Spray", &sprays);
      spray.setActive(false);
      spray.addComponent<ParticleSystem>().setStartColor(colours[i]);
      world.createObject("Drops", &spray).addComponent<ParticleSystem>();
      GameObject& decoration = world.createObject("Decoration", &decorations);
      decoration.setActive(false);
      mesh(decoration);
    }
    auto& c = f.addComponent<FountainController>();
    c.liquidNumber = liquidNumber;
    f.setActive(true);
    return c;
  }
};

TEST_F(FountainTest, AFountainShowsItsLiquidAndFadesOnceUsed) {
  build();
  FountainController& f = fountain(1, 200);
  frames(1);
  GameObject& g = f.gameObject();
  // Child 0 holds the sprays and child 1 the decorations; index 1 inside each belongs to the
  // liquid chosen here.
  GameObject& spray = *g.child(0)->child(1);
  GameObject& decoration = *g.child(1)->child(1);
  EXPECT_TRUE(spray.activeSelf());
  EXPECT_TRUE(decoration.activeSelf());
  EXPECT_FALSE(g.child(0)->child(0)->activeSelf());
  const auto& look = *g.getComponent<MeshRenderer>();
  const Color tube = look.sharedMaterial(2)->color();
  // Liquid 1 sprays magenta, so the tube must show red 1 and green 0. Its alpha is its own, 210 of
  // 255 or about 0.82, and not the spray's 1.
  EXPECT_EQ(tube.r, 1);
  EXPECT_EQ(tube.g, 0);
  EXPECT_NEAR(tube.a, 210.0f / 255, 1e-5);

  touch(g);
  EXPECT_EQ(tc->currentLiquidNumber, 1);
  // The tube fades with the other materials, from about 0.82 down to 80 of 255, about 0.31. The
  // inner spray and the decoration must follow, or parts of a used fountain would still look
  // fresh.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(alpha(look, i), kFountainFaded, 1e-5);
  EXPECT_NEAR(spray.getComponent<ParticleSystem>()->startColor().a, kFountainFaded, 1e-5);
  EXPECT_NEAR(spray.child(0)->getComponent<ParticleSystem>()->startColor().a, kFountainFaded, 1e-5);
  EXPECT_NEAR(alpha(*decoration.getComponent<MeshRenderer>()), kFountainFaded, 1e-5);
}

// The tub already holds liquid 0. The fountain is marked used and fades as usual, but the liquid
// stays as it is and no vibration is played.
TEST_F(FountainTest, AFountainOfTheLiquidAboardFadesButChangesNothing) {
  build();
  FountainController& f = fountain(0, 200);
  frames(1);
  drainFeedback();
  touch(f.gameObject());
  EXPECT_TRUE(f.isUsed);
  EXPECT_EQ(tc->currentLiquidNumber, 0);
  EXPECT_TRUE(liquid(1, 0).activeSelf());
  EXPECT_TRUE(vibrations().empty());
  EXPECT_NEAR(alpha(*f.gameObject().getComponent<MeshRenderer>()), kFountainFaded, 1e-5);
}

TEST_F(FountainTest, AFountainTheTubHasPassedBy11SwitchesItselfOffWithinASecond) {
  build();
  // The positions bracket the limit: 11 behind is far enough to switch off, 9 behind is not, and
  // 50 ahead has yet to be reached.
  FountainController& behind = fountain(2, -11);
  FountainController& near = fountain(2, -9);
  FountainController& ahead = fountain(2, 50);
  // Slightly more than a second, so a check made once a second has had its turn.
  seconds(1.05f);
  EXPECT_FALSE(behind.gameObject().activeSelf());
  EXPECT_TRUE(near.gameObject().activeSelf());
  EXPECT_TRUE(ahead.gameObject().activeSelf());
  Value checking;
  ASSERT_TRUE(types().get(behind, "controlPosition", checking).ok);
  EXPECT_FALSE(checking.b);  // its check has stopped
}

}  // namespace
}  // namespace soak
