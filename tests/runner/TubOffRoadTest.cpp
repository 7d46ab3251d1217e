// The tub off the road: both kinds of jump ramp, the drop at a raised road's
// end, the continuous raised road and its limits, slides with their arm, the
// hand-back to the road, and the near-slide marker.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "TubTestKit.h"

namespace soak {
namespace {

using namespace tubtest;
using Access = TubControllerTestAccess;  // not the reflection's access kinds

/// The tub's level with the camera set-ups, the camera effect under the main
/// camera, and a road follower that re-projects itself when switched on.
class TubOffRoadTest : public TubTest {
 protected:
  void buildWithCameras() {
    build([&] {
      effect = &world.createObject("Effect", &camera->gameObject());
      effect->setActive(false);
      normalCam = &world.createObject("Normal cam");
      jumpCam = &world.createObject("Jump cam");
      jumpCam->setActive(false);
      sliderCam = &world.createObject("Slider cam");
      sliderCam->setActive(false);
      setFromScene("normalCam", *normalCam);
      setFromScene("jumpCam", *jumpCam);
      setFromScene("sliderCam", *sliderCam);
      follower->setReprojectOnFollowChange(true);
      follower->gameObject().setTag("NormalFollower");
    });
    GamePlayPanelController::gameplayActive = true;
  }

  /// Which of the three camera set-ups are on, and the effect.
  std::string cams() const {
    std::string s;
    if (normalCam->activeSelf()) s += "normal ";
    if (jumpCam->activeSelf()) s += "jump ";
    if (sliderCam->activeSelf()) s += "slider ";
    if (effect->activeSelf()) s += "effect";
    return s;
  }

  GameObject& point(const std::string& name, GameObject& parent, const Vec3& at) {
    GameObject& g = world.createObject(name, &parent);
    g.transform().setPosition(at);
    return g;
  }

  /// A drag of `pixels` to the right, in one frame after the touch.
  void drag(float pixels) {
    world.input().pointerDown(Vec2(500, 300));
    frames(1);
    world.input().pointerMove(Vec2(500 + pixels, 300));
    frames(1);
    world.input().pointerUp();
    frames(1);
  }

  GameObject& carrier() const { return follower->gameObject(); }
  /// How far an angle of 0..360 lies from 0, either way round.
  static float offZero(float degrees) { return std::min(degrees, 360 - degrees); }

  GameObject* effect = nullptr;
  GameObject* normalCam = nullptr;
  GameObject* jumpCam = nullptr;
  GameObject* sliderCam = nullptr;
};

// ---------------------------------------------------------------- jumps

struct JumpCase {
  bool ontoRaisedRoad;  // child 2 of the ramp is tagged "UpRoad"
  float height;
  float duration;
};

class TubJumpTest : public TubOffRoadTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(TubJumpTest, ARampThrowsTheTubToItsLandingAndHandsItBackToTheRoad) {
  const JumpCase& k = GetParam();
  buildWithCameras();
  std::vector<GameObject*> aboard = board(2);
  GameObject& ramp = courseObject("Jumper");
  ramp.addComponent<JumperController>();
  ramp.transform().setPosition(Vec3(0, 0, 10));
  point("Ramp", ramp, Vec3(0, 0, 10));
  point("Raised landing", ramp, Vec3(1, 4, 40));
  point("Marker", ramp, Vec3(0, 0, 12)).setTag(k.ontoRaisedRoad ? "UpRoad" : "Untagged");
  point("Road landing", ramp, Vec3(-1, 0, 60));
  frames(1);
  for (GameObject* g : aboard) anim(*g).setBool("isSliding", true);
  tub->transform().setLocalEulerAngles(Vec3(10, 0, 5));

  touch(ramp);
  EXPECT_FALSE(follower->following());
  EXPECT_EQ(cams(), "jump effect");
  const Vec3 landing = k.ontoRaisedRoad ? Vec3(1, 4, 40) : Vec3(-1, 0, 60);

  seconds(k.duration / 2);
  // Half way (linear timing): half the distance, near the top of the hop.
  EXPECT_NEAR(carrier().transform().position().z, landing.z / 2, 1.0f);
  EXPECT_GT(carrier().transform().position().y, k.height * 0.9f);
  EXPECT_LT(carrier().transform().position().y, k.height * 1.1f + landing.y);
  seconds(k.duration / 2 - 0.1f);
  EXPECT_FALSE(follower->following());

  seconds(0.15f);  // landed
  EXPECT_TRUE(follower->following());
  EXPECT_EQ(tub->parent(), &carrier());
  EXPECT_EQ(cams(), "normal ");
  // The road follower takes over from the road point nearest to the landing.
  EXPECT_NEAR(follower->distance(), landing.z, 0.5);
  for (GameObject* g : aboard) EXPECT_FALSE(anim(*g).getBool("isSliding"));
  seconds(0.45f);
  EXPECT_NEAR(offZero(tub->transform().localEulerAngles().x), 0, 1e-2);  // levelled
  EXPECT_NEAR(offZero(tub->transform().localEulerAngles().z), 0, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Ramps, TubJumpTest,
                         ::testing::Values(JumpCase{true, 10, 1.5f}, JumpCase{false, 28, 2.5f}));

// ---------------------------------------------------------------- the drop

TEST_F(TubOffRoadTest, TheDropAtARaisedRoadsEndFallsToItsPointAndRidesOn) {
  buildWithCameras();
  GameObject& raised = world.createObject("Raised road");
  GameObject& drop = courseObject("UpRoad", &raised);
  drop.addComponent<UpRoadController>();
  for (int i = 0; i < 3; ++i) point("Part", raised, Vec3(0, 0, 0));
  point("Drop point", raised, Vec3(0, -3, 28));
  carrier().transform().setPosition(Vec3(0, 0, 0));
  frames(1);
  touch(drop);
  EXPECT_FALSE(follower->following());
  EXPECT_EQ(cams(), "jump effect");
  seconds(0.4f);
  // Along the road at 35 a second; down slowly first (easing in).
  EXPECT_NEAR(carrier().transform().position().z, 14, 0.8f);
  EXPECT_GT(carrier().transform().position().y, -1.0f);
  EXPECT_LT(carrier().transform().position().y, 0.0f);
  seconds(0.45f);
  EXPECT_NEAR(carrier().transform().position().z, 28, 0.1f);
  EXPECT_FALSE(follower->following());
  seconds(0.2f);  // the fall of one second is over
  EXPECT_TRUE(follower->following());
  EXPECT_EQ(tub->parent(), &carrier());
  EXPECT_EQ(cams(), "normal ");
  EXPECT_NEAR(follower->distance(), 28, 0.6);

  touch(drop);  // once
  EXPECT_TRUE(follower->following());
}

// ---------------------------------------------------------------- continuous raised roads

TEST_F(TubOffRoadTest, AContinuousRaisedRoadCarriesTheTubNarrowlyAndDropsItWithTheWiderLimit) {
  buildWithCameras();
  GameObject& root = world.createObject("Raised road");
  auto& path = root.addComponent<Spline>(std::vector<Vec3>{{0, 4, 20}, {0, 4, 120}});
  GameObject& start = courseObject("UpRoadContinuousStart", &root);
  start.transform().setPosition(Vec3(0, 4, 20));
  auto& marker = start.addComponent<UpRoadContinuosController>();
  auto& ramp = start.addComponent<SplineFollower>(Ref<Spline>(path), 0.0f);
  ramp.setFollow(false);
  point("Drop point", root, Vec3(0, 0, 130));
  frames(1);

  touch(start);
  EXPECT_TRUE(marker.upRoadStarted);
  EXPECT_EQ(tub->parent(), &start);
  EXPECT_FLOAT_EQ(Access::moveLimit(*tc), 2.5f);
  EXPECT_FALSE(Access::canMove(*tc));
  seconds(0.25f);
  EXPECT_TRUE(Access::canMove(*tc));
  expectNear(tub->transform().localPosition(), Vec3(0, 0.7f, 0), 1e-3f);
  EXPECT_TRUE(ramp.following());
  EXPECT_FLOAT_EQ(ramp.followSpeed(), 35);
  seconds(0.5f);
  EXPECT_GT(start.transform().position().z, 30);  // riding its own road

  drag(1000);  // steering within 2.5
  EXPECT_NEAR(tub->transform().localPosition().x, 2.5f, 1e-3);

  touch(start);  // the ramp acts once
  EXPECT_EQ(tub->parent(), &start);

  // The end of the raised road (bound in the scene to its follower's end).
  marker.FallFromUploadContinuos();
  EXPECT_FALSE(ramp.following());
  EXPECT_FLOAT_EQ(Access::moveLimit(*tc), 7.45f);
  EXPECT_EQ(cams(), "jump effect");
  seconds(1.05f);
  EXPECT_EQ(tub->parent(), &carrier());
  EXPECT_EQ(cams(), "normal ");
  EXPECT_NEAR(tub->transform().localPosition().z, 0, 1e-3);
  EXPECT_NEAR(follower->distance(), tub->transform().position().z, 0.5);
  drag(1000);
  EXPECT_NEAR(tub->transform().localPosition().x, 7.45f, 1e-3);
  drag(-2000);
  EXPECT_NEAR(tub->transform().localPosition().x, -7.45f, 1e-3);
}

// ---------------------------------------------------------------- slides

class TubSlideTest : public TubOffRoadTest,
                     public ::testing::WithParamInterface<std::pair<int, float>> {
 protected:
  void makeSlide() {
    GameObject& rail = world.createObject("Rail");
    auto& path = rail.addComponent<Spline>(std::vector<Vec3>{{0, 12, 30}, {0, 12, 200}});
    slideStart = &courseObject("SliderFollower");
    slideStart->transform().setPosition(Vec3(0, 12, 30));
    slideMarker = &slideStart->addComponent<SliderFollowerController>();
    slideFollower = &slideStart->addComponent<SplineFollower>(Ref<Spline>(path), 0.0f);
    arm = &world.createObject("Arm", slideStart);
    arm->transform().setLocalPosition(Vec3(0, 2, 0));
    riderSlide = &world.createObject("Rider's slide");
    riderSlide->setTag("PassengerSlider");
    riderFollower = &riderSlide->addComponent<SplineFollower>(Ref<Spline>(path), 0.0f);

    slideEnd = &courseObject("SliderEnd");
    slideEnd->transform().setPosition(Vec3(0, 0, 1000));  // out of the way of the ride
    endMarker = &slideEnd->addComponent<SliderEndController>();
    endMarker->targetY = 0.5f;
    nextRail = &world.createObject("Next rail");
    endMarker->nextSlider = nextRail;
    GameObject& rigObject = world.createObject("Slider rig");
    slideRig = &rigObject.addComponent<VirtualCamera>();
    endMarker->SliderCamera = &rigObject;
  }

  GameObject* slideStart = nullptr;
  SliderFollowerController* slideMarker = nullptr;
  SplineFollower* slideFollower = nullptr;
  GameObject* arm = nullptr;
  GameObject* riderSlide = nullptr;
  SplineFollower* riderFollower = nullptr;
  GameObject* slideEnd = nullptr;
  SliderEndController* endMarker = nullptr;
  GameObject* nextRail = nullptr;
  VirtualCamera* slideRig = nullptr;
};

TEST_P(TubSlideTest, ASlideHangsTheTubFromItsArmSpinningAndTheEndSetsItBackOnTheRoad) {
  const auto [aboardCount, lift] = GetParam();
  buildWithCameras();
  tc->currentUpperCapacity = 40;
  std::vector<GameObject*> aboard = board(aboardCount - 1);
  makeSlide();
  frames(1);
  drainFeedback();
  Animator& host = anim(*Access::currentPimp(*tc));
  host.setBool("isSliding", false);

  world.input().pointerDown(Vec2(640, 300));
  frames(1);
  touch(*slideStart);
  EXPECT_TRUE(slideMarker->sliderStartPassed);
  EXPECT_TRUE(Access::isSliding(*tc));
  // A fuller tub hangs from a longer arm: 0.15 for each aboard, at least ten.
  EXPECT_NEAR(arm->transform().localPosition().y, 2 + lift, 1e-4);
  EXPECT_EQ(tub->parent(), arm);
  EXPECT_FALSE(Access::canMove(*tc));
  EXPECT_EQ(cams(), "slider effect");
  EXPECT_EQ(vibrations(), std::vector<std::string>{"vibration.pop()"});
  for (GameObject* g : aboard) EXPECT_TRUE(anim(*g).getBool("isSliding"));
  EXPECT_FALSE(host.getBool("isSliding"));            // the host keeps its pose
  EXPECT_FLOAT_EQ(riderFollower->followSpeed(), 80);  // the riders set off

  seconds(0.15f);
  EXPECT_TRUE(Access::canMove(*tc));
  EXPECT_NEAR(tub->transform().localPosition().y, -9, 1e-3);
  EXPECT_NEAR(tub->transform().localPosition().x, 0, 1e-3);
  EXPECT_FLOAT_EQ(slideFollower->followSpeed(), 110);
  EXPECT_FALSE(slideStart->getComponent<BoxCollider>()->isTrigger());
  const float yaw0 = tub->transform().localEulerAngles().y;
  seconds(1.0f);
  const float turned = mathf::normalizeAngle(tub->transform().localEulerAngles().y - yaw0);
  EXPECT_NEAR(turned, 35, 1.0f);  // spinning at 35 degrees a second

  world.input().pointerMove(Vec2(700, 300));
  frames(1);  // dragging swings the arm
  EXPECT_NEAR(arm->transform().localEulerAngles().z, 0.075f * 60, 1e-2);

  touch(*slideStart);  // the slide hooks the tub once
  EXPECT_TRUE(vibrations().empty());

  touch(*slideEnd);
  EXPECT_TRUE(endMarker->sliderEndPassed);
  EXPECT_FALSE(Access::isSliding(*tc));
  EXPECT_EQ(tub->parent(), &carrier());
  EXPECT_NEAR(tub->transform().localPosition().z, 0, 1e-3);
  EXPECT_EQ(cams(), "normal ");
  for (GameObject* g : aboard) EXPECT_FALSE(anim(*g).getBool("isSliding"));
  // The road follower stands at the road point nearest to where the tub left the slide.
  EXPECT_NEAR(follower->distance(), tub->transform().position().z, 0.5);
  const float x = tub->transform().localPosition().x;
  seconds(0.45f);
  EXPECT_NEAR(tub->transform().localPosition().y, 0.5f, 1e-3);
  EXPECT_NEAR(offZero(tub->transform().eulerAngles().y), 0, 1e-2);  // stopped spinning
  EXPECT_NEAR(offZero(tub->transform().eulerAngles().x), 0, 1e-2);
  // The finger held still after the slide: no jump of the tub.
  frames(2);
  EXPECT_NEAR(tub->transform().localPosition().x, x, 1e-3);

  // Two seconds after the end the slide camera turns to the next slide.
  seconds(1.4f);
  EXPECT_NE(slideRig->follow().get(), nextRail);
  seconds(0.3f);
  EXPECT_EQ(slideRig->follow().get(), nextRail);
  EXPECT_EQ(slideRig->lookAt().get(), nextRail);
}

// With 4 aboard the minimum of ten applies (1.5); with 20 aboard the arm is 3 longer.
INSTANTIATE_TEST_SUITE_P(Arms, TubSlideTest,
                         ::testing::Values(std::pair{4, 1.5f}, std::pair{20, 3.0f}));

TEST_F(TubOffRoadTest, AfterTheLastSlideTheSlideCameraKeepsItsTarget) {
  buildWithCameras();
  GameObject& end = courseObject("SliderEnd");
  auto& marker = end.addComponent<SliderEndController>();
  GameObject& rigObject = world.createObject("Slider rig");
  auto& cam = rigObject.addComponent<VirtualCamera>();
  GameObject& target = world.createObject("Last rail");
  cam.setFollow(&target);
  marker.SliderCamera = &rigObject;
  frames(1);
  touch(end);
  seconds(2.5f);
  EXPECT_EQ(cam.follow().get(), &target);
}

TEST_F(TubOffRoadTest, TheNearSlideMarkerFiresOnce) {
  buildWithCameras();
  GameObject& marker = courseObject("NearSlider");
  auto& rider = world.createObject("Rider", &marker).addComponent<Animator>();
  rider.setController(kPassengerAnimator);
  GameObject& shown = world.createObject("Splash", &marker);
  shown.setActive(false);
  const Vec3 at = tub->transform().position();
  marker.transform().setPosition(at);  // the tub drives into it
  world.step(0.02f);
  EXPECT_FLOAT_EQ(rider.getFloat("SpeedMultiplier"), 2);
  EXPECT_TRUE(shown.activeSelf());
  frames(1);
  EXPECT_EQ(marker.getComponent<BoxCollider>(), nullptr);

  // Driving through it again does nothing.
  shown.setActive(false);
  rider.setFloat("SpeedMultiplier", 1);
  marker.transform().setPosition(at + Vec3(0, 0, 50));
  world.step(0.02f);
  marker.transform().setPosition(at);
  world.step(0.02f);
  EXPECT_FALSE(shown.activeSelf());
  EXPECT_FLOAT_EQ(rider.getFloat("SpeedMultiplier"), 1);
}

}  // namespace
}  // namespace soak
