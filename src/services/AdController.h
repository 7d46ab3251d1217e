#pragma once
// The ad flow: the one object that talks to the ads manager. It starts the ads
// manager, shows the banner once one has loaded (ending the loading screen's
// wait), schedules interstitials with a one-second countdown, shows rewarded
// videos on request and hands each result to the part of the game that asked.
//
// Interstitials follow one of two schedules. Timer mode: a countdown runs during
// all play and, once it has expired, the next level change shows one. Bonus
// mode: the countdown runs only during the level-end bonus walk and shows one
// the moment it expires.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/sdk/AdMediation.h"  // RewardedResult
#include "platform/tween/TweenHandle.h"

namespace soak {

class AdsManager;

/// Lives for the whole app run; its schedule is static so that everyone reaches it.
class AdController : public Component {
  SOAK_COMPONENT(AdController)

  /// The ads manager has reported that it is initialised.
  static inline bool initialized = false;
  /// The single instance; none until the first one is created.
  static inline Ref<AdController> instance;
  /// Seconds of game time left on the interstitial countdown.
  static inline int remainingInterstitialTime = 30;
  /// Timer mode: the countdown has expired, so the next level change may show an interstitial.
  static inline bool canShowInterstitial = false;
  /// The countdown routine has been started (at most once per app run).
  static inline bool interstatialTimerStarted = false;
  /// What the requested rewarded video pays for; set just before `ShowRewarded`.
  static inline std::string rewardType;
  /// The running fade of the no-video notice.
  static inline TweenHandle fadeTween;
  /// A rewarded video has been started and its result has not arrived.
  static inline bool isShowingRewarded = false;
  /// Bonus mode: the level-end bonus walk is running.
  static inline bool onBonus = false;
  /// An interstitial is on screen: game time stays stopped until it is dismissed, even
  /// when a scene loads under it and its HUD comes up.
  static inline bool interstitialOnScreen = false;

  /// One banner ad-unit identifier; left empty, the services file's is used.
  std::vector<std::string> _bannerAdUnits;
  /// One interstitial ad-unit identifier; left empty, the services file's is used.
  std::vector<std::string> _interstitialAdUnits;
  /// One rewarded-video ad-unit identifier; left empty, the services file's is used.
  std::vector<std::string> _rewardedVideoAdUnits;
  /// The ads manager's key; left empty, the services file's is used.
  std::string _appKey;

  /// The loading scene, whose wait a loaded banner cuts short.
  static constexpr const char* kLoadingSceneName = "Controller Level";

  /// Start-up: single instance, survives loads, starts the ads manager.
  void onCreated() override;

  /// Starts the countdown routine and sets `interstatialTimerStarted` (once per app run).
  void StartInterstitialTimer();
  /// Puts the countdown back to its start value for the current mode.
  static void ResetInterstitialTimer();
  /// Shows an interstitial when one is due and ready.
  static void ShowInterstitial();
  /// Shows the banner.
  static void ShowBanner();
  /// Requests a rewarded video for `rewardType`; `level` goes with the impression event.
  /// While a video is already showing, a further request is refused and `rewardType` goes
  /// back to the showing video's kind, so that its result still pays what was asked for.
  static void ShowRewarded(int level);
  /// The level-end bonus walk begins (called by the tub): in bonus mode from the
  /// interstitial start level on, the countdown runs for the walk, first for the
  /// first frequency entry (its guarded value), starting the routine if needed.
  static void BeginBonusWalk();
  /// The same for a level the caller read (the tub reads it from its own world).
  static void BeginBonusWalk(int level);
  /// A rewarded video's result reached the game: the schedule restarts and the result goes
  /// by `rewardType` to the customisation screen, the pet screen or the game controller.
  void RewardedWatched(bool completed);

  /// Ads manager handlers.
  void OnCorvidAdsSdkInitializedEvent(const std::string& sdkConfiguration);
  void OnCorvidAdsInterstitialShownEvent(const std::string& sdkConfiguration);
  void OnCorvidAdsInterstitialDismissedEvent(const std::string& adUnitId);
  void OnBannerLoaded(const std::string& adUnitId);
  void RewardedAdResultCallback(RewardedResult result);

  /// Timer mode holds at stored level `level`: type 0, or type 1 below the mode-1 start level.
  static bool timerModeAt(int level);
  /// Bonus mode holds at stored level `level`: type 1 from the mode-1 start level on.
  static bool bonusModeAt(int level);
  /// The stored "Level" (1 when missing, or without an instance).
  static int storedLevel();
  /// Forgets the instance and puts the static state back to its start (tests, tools).
  static void resetStatics();

  static void reflect(TypeBuilder<AdController>& t);

 private:
  /// The countdown: ticks once a second of game time, never ends on its own.
  Routine InterstitialTimer();
  static AdsManager* adsManager();
  void flashNoVideoNotice();

  /// The kind of the rewarded video on screen (valid while `isShowingRewarded`).
  static inline std::string showingRewardType;

  // Reflection entry points for the static operations.
  void resetInterstitialTimerOp() { ResetInterstitialTimer(); }
  void showInterstitialOp() { ShowInterstitial(); }
  void showBannerOp() { ShowBanner(); }
  void showRewardedOp(int level) { ShowRewarded(level); }
};

}  // namespace soak
