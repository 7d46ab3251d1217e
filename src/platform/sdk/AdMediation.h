#pragma once
// The ad-mediation SDK behind the ads manager: banners, interstitials and
// rewarded videos, and the revenue of every paid impression. Every event
// arrives from pump(), on the main loop, never inside the call that caused it.

#include <string>

#include "platform/sdk/SdkEvent.h"

namespace soak {

/// How a rewarded video ended; the numbers are the SDK's own.
enum class RewardedResult { Failed = 0, Skipped = 1, Finished = 2 };
/// The three kinds of ad.
enum class AdFormat { Interstitial, Rewarded, Banner };

/// "Failed", "Skipped" or "Finished".
const char* toString(RewardedResult result);
/// "Interstitial", "Rewarded" or "Banner".
const char* toString(AdFormat format);

/// The ad-unit identifiers the SDK is started with.
struct AdUnits {
  std::string banner;        ///< the banner ad unit
  std::string interstitial;  ///< the interstitial ad unit
  std::string rewarded;      ///< the rewarded-video ad unit
};

/// One paid impression and what it earned.
struct PaidImpression {
  AdFormat format = AdFormat::Banner;  ///< which kind of ad was paid for
  double revenue = 0;                  ///< in US dollars
  std::string network;                 ///< the ad network that filled it
  std::string unit;                    ///< the ad unit's identifier
  std::string placement;               ///< the placement the game named when showing it
};

/// Shows ads and reports what happened to them.
class AdMediation {
 public:
  virtual ~AdMediation() = default;

  /// Starts the SDK; `initialised` follows once it is ready.
  virtual void initialise(const std::string& appKey, const AdUnits& units) = 0;
  /// A rewarded video can be shown now.
  virtual bool isRewardedAvailable() const = 0;
  /// An interstitial can be shown now.
  virtual bool isInterstitialReady() const = 0;
  /// Asks for a banner; `bannerLoaded` follows when one arrives.
  virtual void loadBanner() = 0;
  /// Shows the loaded banner.
  virtual void showBanner() = 0;
  /// Hides the banner.
  virtual void hideBanner() = 0;
  /// Asks for an interstitial to be ready later.
  virtual void loadInterstitial() = 0;
  /// Shows an interstitial: `interstitialShown` then, later, `interstitialDismissed`;
  /// `interstitialFailed` when none can be shown.
  virtual void showInterstitial(const std::string& placement) = 0;
  /// Asks for a rewarded video to be available later.
  virtual void loadRewarded() = 0;
  /// Shows a rewarded video; `rewardedResult` follows when it ends.
  virtual void showRewarded(const std::string& placement) = 0;
  /// Delivers the events that have happened since the last pump.
  virtual void pump() = 0;

  /// The SDK is ready (its configuration as text).
  SdkEvent<const std::string&> initialised;
  /// A banner has loaded (its ad unit).
  SdkEvent<const std::string&> bannerLoaded;
  /// An interstitial is on screen (its ad unit).
  SdkEvent<const std::string&> interstitialShown;
  /// The player closed the interstitial (its ad unit).
  SdkEvent<const std::string&> interstitialDismissed;
  /// An interstitial could not be shown (its ad unit).
  SdkEvent<const std::string&> interstitialFailed;
  /// A rewarded video has ended.
  SdkEvent<RewardedResult> rewardedResult;
  /// An impression was paid for.
  SdkEvent<const PaidImpression&> paid;
};

}  // namespace soak
