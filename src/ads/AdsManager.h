#pragma once
// The ads manager: the game's client of the ad-mediation SDK. It starts the SDK
// with the app key and the ad units, loads and shows the banner, keeps an
// interstitial and a rewarded video loading, and hands the SDK's events (which
// arrive on the main loop) to whoever subscribed, usually the ad controller.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/SdkEvent.h"

namespace soak {

/// One per app run; survives scene loads. Works (doing nothing) without an SDK.
class AdsManager : public Component {
  SOAK_COMPONENT(AdsManager)

  /// The single instance; none until the first one is created.
  static inline Ref<AdsManager> instance;
  /// Placements named when showing ads.
  static constexpr const char* kLevelChangePlacement = "LevelChange";
  static constexpr const char* kBonusWalkPlacement = "BonusWalk";

  /// The app key given to `Initialize` (read-only through reflection).
  std::string appKey;
  /// The ad units given to `Initialize`, one identifier each.
  std::vector<std::string> bannerAdUnits;
  std::vector<std::string> interstitialAdUnits;
  std::vector<std::string> rewardedVideoAdUnits;
  /// The SDK has reported that it is ready.
  bool sdkInitialized = false;
  /// `Initialize` has been called.
  bool initializeRequested = false;
  /// The debug flag given to `Initialize`.
  bool debug = false;

  AdsManager() = default;
  /// A copy takes the settings only: no subscriptions, handlers or SDK state.
  AdsManager(const AdsManager& other);

  /// Start-up: a second manager removes itself; the first registers and survives loads.
  void onCreated() override;
  /// Unsubscribes from the SDK.
  void onDestroyed() override;

  /// Starts the SDK with `appKey` and the first identifier of each list, then
  /// subscribes to its events. A second call does nothing.
  void Initialize(const std::string& appKey, const std::vector<std::string>& rewardedAdUnits,
                  const std::vector<std::string>& bannerAdUnits,
                  const std::vector<std::string>& interstitialAdUnits, bool debugMode);
  /// The one handler for every rewarded video's result.
  void SetRewardedResultCallback(std::function<void(RewardedResult)> callback);
  /// Asks for a banner; `OnAdLoaded` follows when one arrives.
  void LoadBanner();
  /// Shows the loaded banner.
  void ShowBanner();
  /// An interstitial can be shown now.
  bool IsInterstitialReady() const;
  /// Shows an interstitial; `OnInterstitialShown` and later `OnInterstitialDismissed` follow.
  void ShowInterstitial(const std::string& placement);
  /// A rewarded video can be shown now.
  bool IsRewardedVideoAvailable() const;
  /// Shows a rewarded video; the result callback follows when it ends.
  void ShowRewardedVideo(const std::string& placement);

  /// The SDK is ready (its configuration as text).
  SdkEvent<const std::string&> OnSdkInitialized;
  /// A banner has loaded (its ad unit).
  SdkEvent<const std::string&> OnAdLoaded;
  /// An interstitial is on screen (its ad unit).
  SdkEvent<const std::string&> OnInterstitialShown;
  /// The player closed the interstitial (its ad unit).
  SdkEvent<const std::string&> OnInterstitialDismissed;

  static void reflect(TypeBuilder<AdsManager>& t);

 private:
  AdMediation* sdk() const;
  void subscribe(AdMediation& ads);
  void unsubscribe();
  // Reflection entry point: the debug flag off, units as given.
  void initializeOp(std::string key, std::vector<std::string> rewarded,
                    std::vector<std::string> banner, std::vector<std::string> interstitial) {
    Initialize(key, rewarded, banner, interstitial, false);
  }

  std::function<void(RewardedResult)> rewardedCallback_;
  AdMediation* subscribedTo_ = nullptr;
  int initialisedId_ = 0, bannerId_ = 0, shownId_ = 0, dismissedId_ = 0, failedId_ = 0,
      rewardedId_ = 0;
};

}  // namespace soak
