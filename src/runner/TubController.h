#pragma once
// The player's hot tub: carried along the road by the spline follower on its
// parent, steered sideways by dragging, boarding the people it touches into
// fixed seats, and showing its fullness on the HUD and in its own look.
//
// What a scene gives the tub object: a SkinnedMeshRenderer (blend shape 0 is the
// bulge; the mesh is swapped by tier from `tubTypes`), a SplineProjector, a
// trigger collider, and four children in this order: 0 the seat centre, 1 and 2
// the liquid groups (one child per liquid number; child 2 is also where seated
// people look), 3 the extra piece of the "Naughty" tier. Its parent carries the
// road's SplineFollower. Tagged objects it looks for: "Road", "UpRoad",
// "LeftObjects", "RightObjects", "FollowObject", "BonusStart", "EndLevels",
// "x2PlayersReward", "MainCamera" and the follow-camera rig (kCameraRigTag);
// after a slide "NormalFollower" (the road follower's object), and at a slide's
// start every "PassengerSlider". The main camera's child 0 is the effect shown
// during jumps, drops and slides.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "platform/spline/SplineFollower.h"
#include "platform/tween/TweenHandle.h"

namespace soak {

class ActivityGateController;
class Animator;
class ButtonHandler;
class Camera;
class Collider;
class FountainController;
class PassengerController;
class SkinnedMeshRenderer;
class SplineProjector;
class TextLabel;
class VirtualCamera;

/// The tub on the road, with the host and up to 43 passengers in fixed seats.
class TubController : public Component {
  SOAK_COMPONENT(TubController)

  /// Seat positions built at start-up (seat 44 exists but has no flag, so it is never used).
  static constexpr int kSeatPositions = 45;
  /// Seat flags: seat 0 is the host's, so at most 43 passengers sit in the tub.
  static constexpr int kSeatFlags = 44;
  /// Tier looks (meshes of `tubTypes`).
  static constexpr int kTiers = 9;
  /// Tag of the follow-camera rig's object, whose VirtualCamera holds the follow offset.
  static constexpr std::string_view kCameraRigTag = "CameraRig";
  /// Screen width, in pixels, that the steering figures are given for.
  static constexpr int kReferenceScreenWidth = 1080;
  /// The fullness pulse's colour.
  static constexpr Color kPulseColor{0.875f, 0.56640625f, 0.56640625f, 1.0f};

  TubController() = default;

 private:
  /// Half width of the steering range on local x.
  float moveLimit = 7;
  /// Screen x of the finger at the previous frame.
  float dragOrigin = 0;
  /// Screen x travelled since the previous frame.
  float moveAmount = 0;

 public:
  /// People aboard, the host included (1 after start-up).
  int currentPassengerIndex = 0;
  /// Set to 1 before the first frame; read by the level-completed screen.
  float multiplier = 0;

 private:
  /// On a slide.
  bool isSliding = false;

 public:
  /// The run in the tub is over and the level-end walk has begun.
  bool onBonus = false;

 private:
  /// Steering is over.
  bool levelHasFinished = false;

 public:
  /// The road has been widened this level.
  bool sizeIncreased = false;
  /// Index of the liquid shown in the active liquid group.
  int currentLiquidNumber = 0;

 private:
  /// The HUD's tier title object.
  Ref<GameObject> title;

 public:
  /// Label on child 0 of `title`.
  Ref<TextLabel> titleText;

 private:
  /// The HUD's counter object.
  Ref<GameObject> counter;

 public:
  /// Label on child 0 of `counter`: people aboard, a slash, capacity.
  Ref<TextLabel> counterText;

 private:
  /// Finger positions while sliding.
  Vec3 mouseStartPosHang{0, 0, 0};
  Vec3 mouseCurrentPosHang{0, 0, 0};
  /// The road (tag "Road").
  Ref<GameObject> road;
  /// Roadside scenery (tags "LeftObjects", "RightObjects").
  Ref<GameObject> leftObjects;
  Ref<GameObject> rightObjects;
  /// Every raised road (tag "UpRoad").
  std::vector<Ref<GameObject>> upRoads;

 public:
  /// The follow camera's target (tag "FollowObject").
  Ref<GameObject> followObject;

 private:
  /// The slide's hanging arm while sliding.
  Ref<GameObject> hangObject;
  /// Camera set-ups switched by jumps, drops and slides (set in the scene).
  Ref<GameObject> normalCam;
  Ref<GameObject> jumpCam;
  Ref<GameObject> sliderCam;

 public:
  /// Camera set-up of the level end.
  Ref<GameObject> bonusCam;

 private:
  /// Effect created by a dance gate (template, set in the scene).
  Ref<GameObject> danceEFfect;
  /// The host character placed in the tub at start-up (template, set in the scene).
  Ref<GameObject> pimp;

 public:
  /// Set in the scene; a curvy level never widens its road.
  bool isCurvyPathLevel = false;
  /// The tub mesh of each tier, by name.
  std::array<std::string, kTiers> tubTypes{};
  /// Everyone aboard except the host, in boarding order.
  std::vector<Ref<GameObject>> insidePassengers;

 private:
  /// Seat positions, local to the tub.
  std::vector<Vec3> passengerPositions;
  /// Seat yaw angles in degrees, local to the tub.
  std::vector<float> passengerRotations;

 public:
  /// Per seat: 1 taken, 0 free; seat 0 is the host's.
  std::array<int, kSeatFlags> currentPassengerSituations{};

 private:
  /// The endless spin while sliding.
  TweenHandle rotateTween;
  /// The host instance created at start-up.
  Ref<GameObject> currentPimp;

 public:
  /// The tub's parent at creation (the road follower's object).
  Ref<GameObject> initialFollower;

 private:
  /// A tanning gate has been passed.
  bool tanHasEntered = false;
  /// The main camera.
  Ref<Camera> mainCam;
  /// The HUD's name label object.
  Ref<GameObject> pimpNameObject;

 public:
  /// The road follower: the spline follower on `initialFollower`.
  Ref<SplineFollower> splineFollower;

 private:
  /// The game controller's single instance.
  Ref<ButtonHandler> buttonHandler;
  /// The follow-camera set-up that holds the follow offset.
  Ref<VirtualCamera> cameraRig;
  /// The tub's own projector.
  Ref<SplineProjector> projector;
  /// The running crash slow-down, so that a new one can stop it.
  RoutineHandle decreaseSpeed;

 public:
  /// The tub's scale on x and z; 0.6 at capacity 6.
  float currentScale = 0;
  /// Seats for the host and passengers together.
  int currentUpperCapacity = 0;

 private:
  /// Steering allowed.
  bool canMove = false;
  /// An over-capacity explosion is running.
  bool isTubExplosing = false;

 public:
  /// The fullness pulse, or none.
  TweenHandle colorTween;
  /// The player has started the level.
  bool startPanelClosed = false;
  /// The dance effect instance.
  Ref<GameObject> danceEffectObj;

 private:
  /// The name label follows the host.
  bool nameFollowPlayerIngame = false;
  /// The level-end estates (tag "EndLevels").
  Ref<GameObject> endLevels;

 public:
  // ------------------------------------------------------------ engine moments

  /// Takes the road follower and the tagged objects; sets the start capacity.
  void onCreated() override;
  /// Builds the seats, places the host, sizes and titles the tub, stands it still.
  void onStart() override;
  /// Steering, the level bar and the follow object.
  void onUpdate() override;
  /// Keeps the counter and the name label over the tub and the host.
  void onFixedUpdate() override;
  /// Hands every contact to its handler by the other collider's tag.
  void onTriggerEnter(Collider& other) override;

  // ------------------------------------------------------------ start-up and look

  /// Applies the tier look (title, liquid group, mesh, extra piece) for the capacity.
  void HandleCurrentTube();
  /// Size and capacity from the stored capacity level; tweened when `upgraded`.
  void SetSizeOfTub(bool upgraded);
  /// Shows the player's name over the host.
  void SetInGamePlayerName();

  // ------------------------------------------------------------ steering and speed

  /// Moves the follow camera's offset by `forwardMultiplier` times the camera's forward over
  /// `time`.
  void ChangeCameraOffset(float forwardMultiplier, float time);

  // ------------------------------------------------------------ boarding and the counter

  /// The lowest free seat, or -1 when all 44 are taken.
  int FindFirstZero() const;
  /// Rewrites the counter and pops it ("Increased" swells, anything else shrinks).
  void SetCounter(const std::string& type);
  /// The warning after somebody has left the tub.
  void CheckBlendAfterDecreaseGate();
  /// Shows liquid `liquidNumber` in the group that shows the current one.
  void ChangeLiquid(int liquidNumber);

  // ------------------------------------------------------------ called by course objects

  /// Knocks the passenger nearest to `other` out of the tub (or loses the level).
  void HandlePassengerExit(Ref<GameObject> other);
  /// Blasts bodies within `radius` of the tub away with `power`.
  void HandleBomb(float radius, float power);
  /// Widens the road and the steering range by `increaseAmount`.
  void IncreaseRoadSize(float increaseAmount);
  /// Everyone aboard dances.
  void StartDance();
  /// The host throws money.
  void StartMoneyShower();
  /// The end of a continuous raised road: the tub drops back onto the road.
  void FallFromUpRoadContinuos(Ref<GameObject> other);

  // ------------------------------------------------------------ the fullness warning
  // (also run by the capacity gates)

  /// Starts the fullness pulse of the tub's first material and keeps it in `colorTween`.
  void startPulse();
  /// Tweens the tub's first material back to white.
  void tweenMaterialToWhite();
  /// Moves the bulge to `targetBlend` (rising by 3 a frame), replacing any bulge change
  /// under way.
  void startSmoothBlendCustom(float targetBlend);
  /// Lowers the bulge to 0 by 3 a frame, replacing any bulge change under way.
  void startSmoothBlendZero();

  /// Registers every field and operation by name.
  static void reflect(TypeBuilder<TubController>& t);

 private:
  friend struct TubControllerTestAccess;

  // Start-up.
  void CalculateCirclePositions2();
  void applyCameraStartOffset();

  // Steering and speed.
  void TubMovement();
  void HandleSliderMovement();
  /// Pixels of drag per pixel of this screen: 1080 over its width, so that every
  /// screen steers as a 1080-pixel-wide one.
  float dragScale() const;
  Routine DecreaseFollowSpeed(float time);
  Routine CustomDecreaseFollowSpeed(float decreaseTime, float increaseTime);
  Routine DelayedFollowSpeedIncrease(float speedAmount);
  Routine ChangeCameraOffsetHandler(float forwardMultiplier, float time);

  // Contact dispatch.
  void PassengerHandle(Ref<GameObject> passenger);
  void JumperHandle(Ref<GameObject> jumper);
  void UpRoadHandle(Ref<GameObject> upRoad);
  void CollectableHandle(Ref<GameObject> collectable);
  void UpRoadContinuousSideHandle(Ref<GameObject> side);
  void ActivityGateHandle(Ref<ActivityGateController> gate);
  void TanGateHandle();
  void FountainHandle(Ref<FountainController> fountain);

  // Boarding, the bulge and gems.
  void HandlePassengerEnter(Ref<GameObject> other);
  void HandleSliderPassengerEnter(Ref<GameObject> other);
  void HandleBlend();
  Routine SmoothBlend();
  Routine SmoothBlendCustom(float targetBlend);
  Routine SmoothBlendZero();
  void CollectGem(Ref<GameObject> collectedGem);
  Routine DelayedAnimChange(Ref<GameObject> other);

  // Jumps, raised roads and slides.
  void HandleJump(Ref<GameObject> other);
  void HandleFall(Ref<GameObject> other);
  void UpRoadContinuousStartHandle(Ref<GameObject> uproadContinuousStart);
  void SliderFollowerHandle(Ref<GameObject> sliderFollower);
  void SliderEndHandle(Ref<GameObject> sliderEnd);
  void NearSliderHandle(Ref<GameObject> nearSlider);
  void HandleJumpFinish();
  void HandlePassengerAnimations(const std::string& anim);
  void HandlePassengerSlides();
  /// Shows or hides the camera effect (child 0 of the main camera).
  void showCameraEffect(bool on);
  /// The jump camera replaces the normal one.
  void switchToJumpCam();
  /// The landing of a jump or a drop: the tub rides on with the road follower.
  void handBackAfterJump();
  /// The landing at a continuous raised road's end: back on the road follower at
  /// the road point nearest to the tub.
  void landFromRaisedRoad();

  // Obstacles and explosions.
  void MovingObstacleHandle(Ref<GameObject> movingObstacle);
  Ref<GameObject> FindNearestPassenger(Ref<GameObject> other) const;
  void HandleExplosion();
  void HandlePassengerExplosions();

  // End of the run.
  void BonusStartHandle();
  void LeaveFromHottub();
  void PassengerLeaveHottub(Ref<GameObject> passenger);
  void MakeCharsLowPoly();
  void SetPimpName();
  void OpenTutorial();
  Routine DelayedAnimStart(Ref<GameObject> insidePassenger);

  // Starting the timed routines by name (for bindings and the driver).
  void startDecreaseFollowSpeed(float time);
  void startCustomDecreaseFollowSpeed(float decreaseTime, float increaseTime);
  void startDelayedFollowSpeedIncrease(float speedAmount);
  void startChangeCameraOffsetHandler(float forwardMultiplier, float time);
  void startSmoothBlend();
  void startDelayedAnimChange(Ref<GameObject> other);
  void startDelayedAnimStart(Ref<GameObject> insidePassenger);

  // Helpers.
  SkinnedMeshRenderer* tubMesh() const;
  float bulge() const;
  void setBulge(float weight);
  void playSound(int index);
  void vibratePop();
  void seatAnimationFlag(PassengerController& passenger, int seat);
  /// The outer ring's seats: people there swim; everyone else sits inside.
  static bool isSwimmingSeat(int seat);
  /// The text label on child 0 of `g`, if any.
  static TextLabel* labelOnChild0(const Ref<GameObject>& g);
  /// "aboard/capacity" in decimal.
  static std::string countText(int aboard, int capacity);
  /// A whole decimal number, or 0 for anything else.
  static int parseCount(const std::string& text);
  /// The person's animation controller (its passenger's, else the object's own).
  static Animator* animatorOf(GameObject& person);

  /// The running bulge change, and the bulge it ends at.
  RoutineHandle bulgeRoutine_;
  float bulgeTarget_ = 0;
};

}  // namespace soak
