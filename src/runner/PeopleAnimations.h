#pragma once
// The animation controllers of the people of a level, built in code and
// registered in the world's AnimatorLibrary under the names that scene files
// give to an Animator's "controller" field.
//
//   "Passenger": people of the run and the followers made from them.
//     bools   isTalking isWalking isCatWalk isHandRaise isSwimming innerSwim
//             isSlideCharacter isNearSliding isSliding isFalling isDancingOut
//             isDancingInner Running
//     trigger LeaveHottub
//     float   SpeedMultiplier (playback speed of the near-slide)
//   "Host": everything of "Passenger", plus the triggers ThrowMoney and isDriving.
//   "Bodyguard": the trigger Allow (steps aside).
//
// The run poses follow the flags by priority: falling, sliding, the two dances,
// swimming, inner swimming, slide character, near-sliding, hand raise, catwalk,
// walking, talking, and Idle when no flag is set. Marked moments: Idle looks
// left and right (RotateHandler at 1 s and 3 s of 4 s), the fall ends with
// FallFinish, each dance ends with HandleOutDanceFinish or HandleInnerDanceFinish,
// and the host's money throw shows the banknote, throws three times and hides
// it (ToggleMoneyInHand, ThrowMoney x3, ToggleMoneyInHand). LeaveHottub plays a
// jump out, then the person stands, and runs while "Running" is set.

#include <string_view>

namespace soak {

class World;

/// Controller names.
inline constexpr std::string_view kPassengerAnimator = "Passenger";
inline constexpr std::string_view kHostAnimator = "Host";
inline constexpr std::string_view kBodyguardAnimator = "Bodyguard";

/// Registers the people's controllers and clips in `world`'s AnimatorLibrary
/// (again replaces them). Call before scene files that name them are loaded.
void registerPeopleAnimations(World& world);

}  // namespace soak
