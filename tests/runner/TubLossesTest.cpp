// The tub losing people: knock-outs by obstacles (and the level lost with the
// host alone), swinging obstacles, the over-capacity explosion and the blast.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TubTestKit.h"
#include "analytics/AnalyticsClient.h"
#include "course/RotateObstacleController.h"

namespace soak {
namespace {

using namespace tubtest;
using Access = TubControllerTestAccess;  // not the reflection's access kinds

class TubLossTest : public TubTest {
 protected:
  /// An obstacle with the tag at a world point, with a trigger collider.
  GameObject& obstacle(const std::string& tag, const Vec3& at) {
    GameObject& g = courseObject(tag);
    g.transform().setPosition(at);
    return g;
  }
  /// The names of the events sent since the last call.
  std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const AnalyticsEvent& e : world.system<AnalyticsClient>().drainEvents())
      out.push_back(e.name + " " + std::to_string(e.level));
    return out;
  }
  int seatsTaken() const {
    int n = 0;
    for (int s : tc->currentPassengerSituations) n += s;
    return n;
  }
};

// ---------------------------------------------------------------- knock-outs

TEST_F(TubLossTest, AHitWithTheHostAloneStopsTheTubAndLosesTheLevel) {
  build();
  events();
  follower->setFollowSpeed(35);
  Access::decreaseFollowSpeed(*tc, 1);  // a slow-down still under way
  tc->HandlePassengerExit(obstacle("Wall", Vec3(1, 0, 5)));
  EXPECT_FLOAT_EQ(follower->followSpeed(), 0);
  frames(30);
  EXPECT_FLOAT_EQ(follower->followSpeed(), 0);  // the slow-down does not set it going again
  EXPECT_EQ(events(), std::vector<std::string>{"level_failed 1"});
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_EQ(tc->currentPassengerIndex, 1);
  EXPECT_EQ(counterText(), "1/6");
}

TEST_F(TubLossTest, AHitWithPeopleCountedButNoneInTheListOnlySlowsTheTub) {
  build();
  follower->setFollowSpeed(35);
  tc->currentPassengerIndex = 3;  // counted, but nobody in the list to throw out
  const auto seats = tc->currentPassengerSituations;
  tc->HandlePassengerExit(obstacle("Wall", Vec3(1, 0, 5)));
  EXPECT_FLOAT_EQ(follower->followSpeed(), 20);  // the crash slow-down starts
  EXPECT_EQ(tc->currentPassengerIndex, 3);
  EXPECT_EQ(tc->currentPassengerSituations, seats);
  EXPECT_TRUE(events().empty());
  seconds(1.1f);
  EXPECT_FLOAT_EQ(follower->followSpeed(), 35);

  tc->HandlePassengerExit({});  // no obstacle at all: the same
  EXPECT_FLOAT_EQ(follower->followSpeed(), 20);
  EXPECT_EQ(tc->currentPassengerIndex, 3);
}

struct FlingCase {
  const char* tag;
  float x;         // the passenger's world x
  Vec3 move;       // where the fling takes it, from where it stood
  float duration;  // before it is destroyed
  bool falling;
};

class TubFlingTest : public TubLossTest, public ::testing::WithParamInterface<FlingCase> {};

TEST_P(TubFlingTest, TheNearestPassengerIsFlungOutwardsOrDroppedInwardsByTheObstacleKind) {
  const FlingCase& k = GetParam();
  build();
  std::vector<GameObject*> aboard = board(3);
  seconds(0.35f);  // seated
  GameObject& hit = *aboard[1];
  const int seat = pc(hit).indexOfPassenger;
  // The one nearest to the obstacle goes, whatever its place in the list.
  aboard[0]->transform().setPosition(Vec3(-4, 1, 9));
  hit.transform().setPosition(Vec3(k.x, 1, 5));
  aboard[2]->transform().setPosition(Vec3(4, 1, 9));
  const Ref<GameObject> gone(&hit);
  tc->HandlePassengerExit(obstacle(k.tag, Vec3(k.x, 0, 4)));

  EXPECT_EQ(hit.parent(), nullptr);
  EXPECT_TRUE(pc(hit).onTub);  // kept, so that the tub cannot pick it up again
  EXPECT_EQ(anim(hit).getBool("isFalling"), k.falling);
  ASSERT_EQ(tc->insidePassengers.size(), 2u);
  EXPECT_EQ(tc->insidePassengers[0].get(), aboard[0]);
  EXPECT_EQ(tc->insidePassengers[1].get(), aboard[2]);
  EXPECT_EQ(tc->currentPassengerSituations[static_cast<std::size_t>(seat)], 0);
  EXPECT_EQ(tc->currentPassengerIndex, 3);
  EXPECT_EQ(counterText(), "3/6");
  frames(3);
  EXPECT_NEAR(counterObject().transform().localScale().x, 0.5f, 0.02f);  // shrinks
  seconds(k.duration - 0.1f);
  ASSERT_TRUE(gone);
  // Nearly there (the move eases out).
  const Vec3 want = Vec3(k.x, 1, 5) + k.move;
  EXPECT_LT(glm::length(hit.transform().position() - want), 0.3f);
  seconds(0.15f);
  EXPECT_FALSE(gone);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, TubFlingTest,
    ::testing::Values(FlingCase{"Wall", 1.5f, Vec3(8, 6, 0), 0.65f, false},
                      FlingCase{"PassengerObstacle", 1.5f, Vec3(-2, 0, 1), 0.7f, true},
                      FlingCase{"Wall", -1.5f, Vec3(-8, 6, 0), 0.65f, false},
                      FlingCase{"PassengerObstacle", 0.0f, Vec3(2, 0, 1), 0.7f, true}));

TEST_F(TubLossTest, TwoObstaclesInARowRestartTheCrashSlowDown) {
  build();
  follower->setFollowSpeed(35);
  board(3);
  tc->HandlePassengerExit(obstacle("Wall", Vec3(1, 0, 5)));
  EXPECT_FLOAT_EQ(follower->followSpeed(), 20);
  seconds(0.5f);
  EXPECT_NEAR(follower->followSpeed(), 27.5f, 0.5f);
  tc->HandlePassengerExit(obstacle("Wall", Vec3(1, 0, 5)));
  EXPECT_FLOAT_EQ(follower->followSpeed(),
                  20);  // the first one stopped, a new one from crush speed
  frames(1);
  EXPECT_LT(follower->followSpeed(), 21);
  seconds(0.6f);
  EXPECT_LT(follower->followSpeed(), 35);  // the first would have ended by now
  seconds(0.5f);
  EXPECT_FLOAT_EQ(follower->followSpeed(), 35);
  EXPECT_EQ(tc->currentPassengerIndex, 2);
}

class TubTiltTest : public TubLossTest,
                    public ::testing::WithParamInterface<std::pair<float, float>> {};

TEST_P(TubTiltTest, ASwingingObstacleHopsAndTiltsTheTubAwayFromItsSideOnce) {
  const auto [x, tilt] = GetParam();
  build();
  board(2);
  GameObject& swing = obstacle("MovingBostacle", Vec3(x, 0, 10));
  auto& marker = swing.addComponent<RotateObstacleController>();
  auto& sound = swing.addComponent<AudioSource>();
  sound.setClip(std::make_shared<AudioClip>("swoosh", 1.0f));
  frames(1);
  drainFeedback();
  const float y0 = tub->transform().localPosition().y;
  touch(swing);
  EXPECT_TRUE(marker.rotateObstacleEntered);
  EXPECT_EQ(tc->currentPassengerIndex, 2);
  EXPECT_EQ(sounds(), std::vector<std::string>{"swoosh"});
  EXPECT_EQ(vibrations(), std::vector<std::string>{"vibration.pop()"});
  seconds(0.5f);
  EXPECT_NEAR(tub->transform().localPosition().y, y0 + 1.2f, 0.05f);
  EXPECT_NEAR(tub->transform().localEulerAngles().z, tilt, 0.5f);
  seconds(0.55f);
  EXPECT_NEAR(tub->transform().localPosition().y, y0, 1e-3);
  const float roll = tub->transform().localEulerAngles().z;
  EXPECT_NEAR(std::min(roll, 360 - roll), 0, 1e-2);

  touch(swing);  // once only
  EXPECT_EQ(tc->currentPassengerIndex, 2);
  EXPECT_TRUE(sounds().empty());
}

// Right of the centre line (and on it) the tub rolls to +20, left of it to -20.
INSTANTIATE_TEST_SUITE_P(Sides, TubTiltTest,
                         ::testing::Values(std::pair{3.0f, 20.0f}, std::pair{0.0f, 20.0f},
                                           std::pair{-3.0f, 340.0f}));

// ---------------------------------------------------------------- explosions

struct ExplosionCase {
  int capacity;  // filled, then one more boards
  float ratio;   // the remote share to throw out
  int thrown;
};

class TubExplosionTest : public TubLossTest, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(TubExplosionTest, AnOverfullTubExplodesAndThrowsOutItsShare) {
  const ExplosionCase& k = GetParam();
  build([&] { store().setInt("Level", 7); });
  RemoteVariables::removalRatioOnCapacityExceed = k.ratio;
  tc->currentUpperCapacity = k.capacity;
  std::vector<GameObject*> aboard = board(k.capacity);  // one more than the seats, with the host
  ASSERT_EQ(tc->currentPassengerIndex, k.capacity + 1);
  EXPECT_TRUE(Access::isTubExplosing(*tc));
  EXPECT_EQ(events(), std::vector<std::string>{"exploded 7"});
  drainFeedback();

  seconds(0.3f);  // the tub swells and squashes; nobody has left yet
  EXPECT_EQ(tc->currentPassengerIndex, k.capacity + 1);
  EXPECT_TRUE(Access::isTubExplosing(*tc));
  seconds(0.15f);
  EXPECT_FALSE(Access::isTubExplosing(*tc));
  const int left = k.capacity + 1 - k.thrown;
  EXPECT_EQ(tc->currentPassengerIndex, left);
  EXPECT_EQ(counterText(), std::to_string(left) + "/" + std::to_string(k.capacity));
  EXPECT_EQ(static_cast<int>(tc->insidePassengers.size()), left - 1);
  EXPECT_EQ(seatsTaken(), left);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sound4"});
  // The most recently boarded went; the first ones stayed, in order.
  for (int i = 0; i < k.capacity; ++i) {
    GameObject& g = *aboard[static_cast<std::size_t>(i)];
    const bool out = i >= left - 1;
    EXPECT_EQ(pc(g).isFallenPassenger, out) << i;
    EXPECT_EQ(pc(g).onTub, !out) << i;
    EXPECT_EQ(g.parent() == tub, !out) << i;
    if (out) {
      EXPECT_TRUE(anim(g).getBool("isFalling")) << i;
    } else {
      EXPECT_EQ(tc->insidePassengers[static_cast<std::size_t>(i)].get(), &g) << i;
    }
  }
  if (k.thrown > 0) {
    EXPECT_FALSE(tc->colorTween);
  }
  const Ref<GameObject> last(aboard.back());
  seconds(2.6f);  // a 0.5 s jump, then 2 s on the ground
  EXPECT_EQ(static_cast<bool>(last), k.thrown == 0);
  expectNear(tub->transform().localScale(), Vec3(0.6f, 0.6f, 0.6f), 1e-3f);
  EXPECT_FLOAT_EQ(mesh->getBlendShapeWeight(0), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, TubExplosionTest,
    ::testing::Values(ExplosionCase{10, 0.5f, 7},  // k = 5: k + 2 go, the host and three stay
                      ExplosionCase{4, 0.5f,
                                    4},  // five aboard is not more than five: every passenger goes
                      ExplosionCase{29, 0.5f, 16},  // k = 14: 13 passengers stay
                      ExplosionCase{6, 0.5f, 5},    // k = 3: the host and one passenger stay
                      // Remote ratios outside 0..1 keep the walk inside the list.
                      ExplosionCase{10, 0.0f, 2}, ExplosionCase{10, -1.0f, 0},
                      ExplosionCase{10, 2.0f, 10},
                      ExplosionCase{10, std::numeric_limits<float>::infinity(), 10},
                      ExplosionCase{10, std::numeric_limits<float>::quiet_NaN(), 2}));

TEST_F(TubLossTest, ThrownPassengersLandBelowTheTubNearWhereTheySat) {
  build();
  tc->currentUpperCapacity = 4;
  std::vector<GameObject*> aboard = board(4);
  seconds(0.35f);
  std::vector<Vec3> seated;
  for (GameObject* g : aboard) seated.push_back(g->transform().position());
  const float tubY = tub->transform().position().y;
  seconds(0.6f);  // thrown at 0.4 s, landed half a second later
  for (std::size_t i = 0; i < aboard.size(); ++i) {
    SCOPED_TRACE(i);
    const Vec3 at = aboard[i]->transform().position();
    EXPECT_NEAR(at.y, tubY - 1, 1e-3);
    // Up to 6 sideways and 10 along the road (and the squashed tub's seats moved in).
    EXPECT_LE(std::abs(at.x - seated[i].x), 7.5f);
    EXPECT_LE(std::abs(at.z - seated[i].z), 11.5f);
  }
}

// ---------------------------------------------------------------- the blast

TEST_F(TubLossTest, TheBlastPushesBodiesWithinItsRadiusAway) {
  build();
  auto body = [&](const Vec3& at, bool kinematic) {
    GameObject& g = world.createObject("Crate");
    g.transform().setPosition(at);
    g.addComponent<BoxCollider>();
    auto& b = g.addComponent<Rigidbody>();
    b.setUseGravity(false);
    b.setIsKinematic(kinematic);
    return &b;
  };
  const Vec3 here = tub->transform().position();
  Rigidbody* near = body(here + Vec3(2, 0, 0), false);
  Rigidbody* behind = body(here + Vec3(0, 0, -3), false);
  Rigidbody* far = body(here + Vec3(6, 0, 0), false);
  Rigidbody* fixed = body(here + Vec3(-2, 0, 0), true);
  frames(1);
  tc->HandleBomb(4, 18000);
  world.step(0.02f);
  EXPECT_GT(near->velocity().x, 1);
  EXPECT_GT(near->velocity().y, 0);  // lifted
  EXPECT_LT(behind->velocity().z, -1);
  EXPECT_EQ(far->velocity(), Vec3(0, 0, 0));
  EXPECT_EQ(fixed->velocity(), Vec3(0, 0, 0));

  tc->HandleBomb(-1, 18000);  // a radius that cannot be: nothing
  tc->HandleBomb(std::numeric_limits<float>::quiet_NaN(), 18000);
}

}  // namespace
}  // namespace soak
