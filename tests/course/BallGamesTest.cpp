// The ball games beside the road: balls fly between the players and back every
// 2.5 s, players swing at a ball of their own game at most once a second, and a
// golfer's shot lands on its target and is back on the tee 3 s later.
#include <gtest/gtest.h>

#include <memory>

#include "course/BallGameTypes.h"
#include "course/BonusCharacterController.h"
#include "course/GolferController.h"
#include "course/TennisBallController.h"
#include "course/VoleyballController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/physics/SphereCollider.h"

namespace soak {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class BallGames : public ::testing::Test {
 protected:
  BallGames() { registerBallGameTypes(TypeRegistry::global()); }
  void seconds(float s) {
    // Rounds to the nearest whole frame. The half matters because a float quotient can fall just
    // short: 2.9 s gives slightly under 174, which a plain cast would cut to 173 steps.
    const int n = static_cast<int>(s / kFrame + 0.5f);
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }
  Vec3 at(GameObject& o) { return o.transform().position(); }

  template <class Ball>
  GameObject& ball(bool left, const Vec3& from) {
    GameObject& b = world.createObject("Ball");
    // The ball stays inactive until its start point and side are set, because its first throw
    // begins as soon as it runs and would otherwise use the defaults.
    b.setActive(false);
    b.transform().setPosition(from);
    b.addComponent<Ball>().leftBall = left;
    b.setActive(true);
    world.step(kFrame);  // the first throw comes before the first frame
    return b;
  }

  // Declares bool flags only, with no states or clips. No pass animation therefore ends by itself
  // here, and the tests call the AnimSet methods by hand.
  static std::shared_ptr<const AnimatorController> playerAnimations() {
    auto c = std::make_shared<AnimatorController>("Player");
    for (const char* f : {"isVolleyIdle", "isTennisIdle", "volleyPass", "tennisPass"}) c->addBool(f);
    return c;
  }
  BonusCharacterController& player(const std::string& idle) {
    GameObject& p = world.createObject("Player");
    p.setActive(false);
    p.addComponent<Animator>(playerAnimations());
    // The idle name is assigned while the object is inactive, so that the controller finds it on
    // its first step and raises the animator flag of that name.
    p.addComponent<BonusCharacterController>().animState = idle;
    p.setActive(true);
    world.step(kFrame);
    return *p.getComponent<BonusCharacterController>();
  }
  // The tests hand this collider to onTriggerEnter themselves, so a contact does not depend on
  // where the sphere stands.
  Collider& flying(const std::string& tag) {
    GameObject& b = world.createObject(tag);
    b.setTag(tag);
    return b.addComponent<SphereCollider>();
  }
  static bool flag(BonusCharacterController& p, const char* name) {
    return p.gameObject().getComponent<Animator>()->getBool(name);
  }

  World world;
};

TEST_F(BallGames, BallsFlyAcrossAndBackEveryTwoAndAHalfSeconds) {
  struct Case {
    const char* game;
    bool left;
    Vec3 across;  // from the start
    float height;
  };
  const Case cases[] = {
      {"tennis", true, Vec3(-1, 0, 23), 4},      {"tennis", false, Vec3(1, 0, -23), 4},
      {"volleyball", true, Vec3(0, 0, 18), 8},   {"volleyball", false, Vec3(0, 0, -18), 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.game) + (c.left ? " left" : " right"));
    const Vec3 start(5, 1, 40);
    GameObject& b = std::string(c.game) == "tennis" ? ball<TennisBallController>(c.left, start)
                                                    : ball<VoleyballController>(c.left, start);
    // A crossing takes 1.25 s, so the top of the hop comes at 0.625 s. One frame is taken off
    // because ball() has already stepped once. From y 1, tennis peaks at 5 and volleyball at 9.
    seconds(0.625f - kFrame);
    EXPECT_NEAR(at(b).y, start.y + c.height, 0.05f) << "the top of the hop";
    seconds(0.625f);
    EXPECT_LT(mathf::distance(at(b), start + c.across), 0.05f);
    seconds(1.25f);
    EXPECT_LT(mathf::distance(at(b), start), 0.05f) << "back where it started";
    seconds(1.25f);
    EXPECT_LT(mathf::distance(at(b), start + c.across), 0.05f) << "and thrown again";
    world.destroy(b);
    world.step(kFrame);
  }
}

TEST_F(BallGames, APlayerSwingsAtABallOfItsGameOnceASecond) {
  BonusCharacterController& p = player("isVolleyIdle");
  EXPECT_TRUE(flag(p, "isVolleyIdle"));
  Collider& volley = flying("Volleyball");
  Collider& tennis = flying("Tennisball");

  // The wrong ball comes first on purpose: the volleyball right after it is still accepted, so a
  // ball of another game does not start the one-second wait.
  p.onTriggerEnter(tennis);
  EXPECT_FALSE(flag(p, "tennisPass")) << "not its game";
  p.onTriggerEnter(volley);
  EXPECT_TRUE(flag(p, "volleyPass"));
  EXPECT_TRUE(p.ballEntered);
  // Without lowering the flag here, the check half a second later would read the one still raised
  // by the first swing.
  p.VolleyballAnimSet();  // the pass animation has ended
  EXPECT_FALSE(flag(p, "volleyPass"));

  seconds(0.5f);
  p.onTriggerEnter(volley);
  EXPECT_FALSE(flag(p, "volleyPass")) << "a second ball within 1 s";
  // Now 1.1 s after the first swing. The ball refused at 0.5 s did not restart the wait, or it
  // would last until 1.5 s and the next contact would fail.
  seconds(0.6f);
  EXPECT_FALSE(p.ballEntered);
  p.onTriggerEnter(volley);
  EXPECT_TRUE(flag(p, "volleyPass"));
}

TEST_F(BallGames, APlayerWhoseIdlePoseIsOffIgnoresBalls) {
  BonusCharacterController& idle = player("");
  idle.onTriggerEnter(flying("Volleyball"));
  idle.onTriggerEnter(flying("Tennisball"));
  EXPECT_FALSE(flag(idle, "volleyPass"));
  EXPECT_FALSE(flag(idle, "tennisPass"));
  EXPECT_FALSE(idle.ballEntered);

  BonusCharacterController& tennis = player("isTennisIdle");
  tennis.onTriggerEnter(flying("Tennisball"));
  EXPECT_TRUE(flag(tennis, "tennisPass"));
  tennis.TennisballAnimSet();
  EXPECT_FALSE(flag(tennis, "tennisPass"));
}

TEST_F(BallGames, TheGolfersShotLandsOnItsTargetAndComesBackToTheTee) {
  GameObject& course = world.createObject("Golf Course");
  // The course is both moved and turned, so a landing point that ignored it would show. The local
  // target (0, 0, 30) turns to (30, 0, 0), and adding (20, 0, 100) gives (50, 0, 100).
  course.transform().setPosition(Vec3(20, 0, 100));
  course.transform().setRotation(mathf::fromEuler(Vec3(0, 90, 0)));
  GameObject& golfer = world.createObject("Golfer", &course);
  golfer.setActive(false);
  GameObject& ballObject = world.createObject("Golf Ball", &golfer);
  ballObject.transform().setLocalPosition(Vec3(0.5f, 0, 0.5f));
  auto& g = golfer.addComponent<GolferController>();
  g.golfBall = &ballObject;
  g.localTarget = Vec3(0, 0, 30);
  g.jumpPower = 6;
  g.jumpTime = 2;
  golfer.setActive(true);
  world.step(kFrame);
  // 30 ahead of a course turned to +x.
  EXPECT_LT(mathf::distance(g.landingPoint(), Vec3(50, 0, 100)), 1e-3f);

  const Vec3 tee = ballObject.transform().position();
  g.HitToBall();
  // Half of the 2 s jump, the middle of the arc, where a jump of power 6 is well above the 5 asked
  // for.
  seconds(1);
  EXPECT_GT(at(ballObject).y, 5.0f) << "in flight";
  seconds(1);
  EXPECT_LT(mathf::distance(at(ballObject), g.landingPoint()), 1e-3f);
  // Just inside the 3 s rest. The 0.2 s that follow bring it to 3.1 s after landing, when the ball
  // must be back on the tee.
  seconds(2.9f);
  EXPECT_LT(mathf::distance(at(ballObject), g.landingPoint()), 1e-3f) << "lies for 3 s";
  seconds(0.2f);
  EXPECT_LT(mathf::distance(at(ballObject), tee), 1e-3f);
}

}  // namespace
}  // namespace soak
