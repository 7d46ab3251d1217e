#pragma once
// Tuning values that the remote configuration can change without a new build:
// the tub's speeds, the explosion's share, the interstitial schedule, the review
// level and a few switches. They are read once per app run, each with its
// default, into static fields that every other part reads directly.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace soak {

class AnalyticsClient;

/// Holds the remotely tunable values; the first one created reads them and survives loads.
class RemoteVariables : public Component {
  SOAK_COMPONENT(RemoteVariables)

  /// The single instance; none until the first one is created.
  static inline Ref<RemoteVariables> instance;
  /// The tub's follow speed on the road.
  static inline float normalSpeed = 35.0f;
  /// The tub's speed right after a passenger is knocked out.
  static inline float crushSpeed = 20.0f;
  /// The share of passengers an explosion throws out of the tub.
  static inline float removalRatioOnCapacityExceed = 0.5f;
  /// The speed the tub slows to in an over-capacity explosion.
  static inline float explosionSpeed = 0.0f;
  /// Seconds of the timer-mode interstitial countdown (at least 1).
  static inline int interstitialWaitTime = 30;
  /// No interstitial is started or shown while the stored level is below this.
  static inline int interstitialStartLevel = 2;
  /// 0 timer mode; 1 timer mode, then bonus mode from `interstitial_mode_1_start_level`; else none.
  static inline int showInterstitialType = 0;
  /// The review prompt comes on completing the level whose stored number plus 1 equals this.
  static inline int rateUsLevel = 2;
  /// The level-end walk's tutorial may be shown.
  static inline bool useTutorial = true;
  /// The player's name is shown over the tub during the run.
  static inline bool useNameOnPlayerIngame = true;
  /// The player's name is shown over the host at the level end.
  static inline bool useNameOnPlayerLevelend = true;
  /// Bonus mode: the wait before the first interstitial of a bonus walk, then between
  /// later ones, as text pieces. Read them through the two wait functions below.
  static inline std::vector<std::string> interstitialTypeOneStartAndFrequency{"5", "30"};
  /// Seconds the loading screen waits before it loads the level, unless a banner loads first.
  static inline float loadingScreenTime = 4.5f;
  /// The start panel shows its customisation button.
  static inline bool useCustomizationButtonOnStart = true;
  /// The stored level from which type 1 switches from timer mode to bonus mode.
  static inline int interstitial_mode_1_start_level = 0;
  /// When false, the level end's double-people reward is switched off on some islands.
  static inline bool x2PlayersRewardedOn = false;

  /// The fastest follow speed a remote value may set; faster ones fall back to the default.
  static constexpr float kMaxSpeed = 200.0f;
  /// The longest loading screen a remote value may set, in seconds.
  static constexpr float kMaxLoadingScreenTime = 60.0f;

  /// The fallbacks for wait values that are missing or below 1.
  static constexpr int kDefaultFirstBonusWait = 5;
  static constexpr int kDefaultBonusRepeatWait = 30;
  static constexpr int kDefaultInterstitialWait = 30;

  /// Start-up: a second copy destroys itself; the first reads every value and survives loads.
  void onCreated() override;

  /// Reads every value from `remoteConfig`, each with its default, in table order.
  /// A number that is not finite or lies outside what its use can take (speeds
  /// 0 to kMaxSpeed, the share 0 to 1, the loading time 0 to kMaxLoadingScreenTime)
  /// gives the default, with one log line.
  static void SetRemoteVariables(const AnalyticsClient& remoteConfig);
  /// The pieces of `str` between commas, untrimmed, empty pieces kept.
  static std::vector<std::string> SplitToArray(const std::string& str);

  /// Bonus mode: seconds before the first interstitial of a bonus walk (piece 0;
  /// 5 when it is missing, not a whole number or below 1).
  static int firstBonusInterstitialWait();
  /// Bonus mode: seconds between later interstitials (piece 1; 30 when missing or bad).
  static int bonusInterstitialRepeatWait();
  /// Timer mode: seconds of the countdown (30 when the value is below 1).
  static int timerInterstitialWait();
  /// Puts every field back to its built-in default and forgets the instance (tests, tools).
  static void resetToDefaults();

  static void reflect(TypeBuilder<RemoteVariables>& t);

 private:
  // Reflection entry points for the static operations.
  void setRemoteVariablesFromWorld();
  std::vector<std::string> splitToArrayOp(const std::string& str) const {
    return SplitToArray(str);
  }
};

}  // namespace soak
