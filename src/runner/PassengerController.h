#pragma once
// Every person of the run, the people waiting on the road and the host in the
// tub alike: the starting pose, the size kept while seated, passenger
// obstacles, tanning, and the moments marked in the person's animations.

#include <string_view>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Reflection.h"

namespace soak {

class TubController;

/// The pose a person starts in; each sets one animation flag (none for Idle).
enum class AnimationStates : int {
  Idle = 0,            ///< no flag
  Talking = 1,         ///< "isTalking"
  Walking = 2,         ///< "isWalking"
  Catwalk = 3,         ///< "isCatWalk"
  Handraise = 4,       ///< "isHandRaise"
  Swimming = 5,        ///< "isSwimming"
  SlideCharacter = 6,  ///< "isSlideCharacter"
  NearSliding = 7,     ///< "isNearSliding"
};

/// The animation flag a starting pose sets, or empty for Idle (and unknown values).
std::string_view poseFlag(AnimationStates state);

/// One person of the run. The tub sets the seat and state fields; the person
/// keeps its world size while seated whatever the tub's scale.
class PassengerController : public Component {
  SOAK_COMPONENT(PassengerController)

  /// World size a seated person keeps.
  static constexpr float kPassengerWorldScale = 2.113549f;
  /// World size the host keeps.
  static constexpr float kHostWorldScale = 2.33549f;
  /// Colour of tanned skin.
  static constexpr Color kTanColor{0.66796875f, 0.35546875f, 0.171875f, 1.0f};

 private:
  /// Money effect created by ThrowMoney (a template).
  Ref<GameObject> throwMoneyEffect;
  /// A banknote in the hand, shown and hidden by the animation.
  Ref<GameObject> moneyInHand;

 public:
  /// Starting pose, set per person in the scene.
  AnimationStates animationState = AnimationStates::Idle;

 private:
  /// Effect created when the person is tanned (a template).
  Ref<GameObject> bronzeEffect;

 public:
  /// Seated in the tub (also kept on a knocked-out person until it is destroyed).
  bool onTub = false;
  /// Thrown out by an explosion; the tub ignores the person from then on.
  bool isFallenPassenger = false;
  /// The person's own animation controller, taken before the first frame.
  Ref<Animator> animator;
  /// The world size to keep while seated.
  Vec3 worldScale{1, 1, 1};
  /// Seat number in the tub.
  int indexOfPassenger = 0;

  /// Takes the animator and the tub, sets the pose flag and the size to keep.
  void onStart() override;
  /// While seated, puts the local scale back so that the world size stays `worldScale`.
  void onFixedUpdate() override;
  /// A passenger obstacle costs the tub one passenger, once per obstacle.
  void onTriggerEnter(Collider& other) override;

  /// Sets the animation flag of the starting pose (nothing for Idle).
  void HandleAnimations();
  /// A tanning gate touched the person: once, a bronze effect and a tan of the body.
  void HandleTanning();

  // Marked moments of the person's animations.
  /// End of a fall: the person swims.
  void FallFinish();
  /// Looks left, then right, in turn.
  void RotateHandler();
  /// End of the inner-seat dance.
  void HandleInnerDanceFinish();
  /// End of the swimming-seat dance; removes the tub's dance effect.
  void HandleOutDanceFinish();
  /// Creates the money effect in the hand.
  void ThrowMoney();
  /// Shows the banknote in the hand if hidden, hides it if shown.
  void ToggleMoneyInHand();

  /// Number of turns made by RotateHandler.
  int turnCount() const { return counter; }
  /// Whether the person has been tanned.
  bool isTanned() const { return tanGateEntered; }
  /// The tub found before the first frame.
  const Ref<TubController>& tub() const { return tubController; }

  static void reflect(TypeBuilder<PassengerController>& t);

 private:
  /// The skinned mesh of the body: child 1 with fewer than 4 children, child 4 otherwise.
  GameObject* bodyMesh() const;

  /// Number of turns made by RotateHandler.
  int counter = 0;
  /// Already tanned.
  bool tanGateEntered = false;
  /// The tub, found by its tag "Tub".
  Ref<TubController> tubController;
};

}  // namespace soak
