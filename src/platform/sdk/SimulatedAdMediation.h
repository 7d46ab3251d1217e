#pragma once
// An ad-mediation stand-in that shows nothing: the simulator (a test or the
// headless driver) decides what is available and how each ad ends. Every call
// of the game is recorded in the call log under "ads".

#include <memory>
#include <optional>

#include "platform/sdk/AdMediation.h"
#include "platform/sdk/SdkCallLog.h"
#include "platform/sdk/SdkEventQueue.h"

namespace soak {

/// Simulated ads, driven by the simulator controls below.
class SimulatedAdMediation : public AdMediation {
 public:
  /// Records into `log`.
  explicit SimulatedAdMediation(std::shared_ptr<SdkCallLog> log = std::make_shared<SdkCallLog>());

  void initialise(const std::string& appKey, const AdUnits& units) override;
  bool isRewardedAvailable() const override;
  bool isInterstitialReady() const override;
  void loadBanner() override;
  void showBanner() override;
  void hideBanner() override;
  void loadInterstitial() override;
  /// Shows when an interstitial is ready and no ad is on screen; otherwise fails.
  void showInterstitial(const std::string& placement) override;
  void loadRewarded() override;
  /// Shows when a video is available and no ad is on screen; otherwise the
  /// result is Failed. With an automatic result the video ends at once.
  void showRewarded(const std::string& placement) override;
  void pump() override;

  // Simulator controls; they are not calls of the game and are not recorded.
  /// The SDK reports that it is ready.
  void reportInitialised();
  /// A banner arrives.
  void reportBannerLoaded();
  /// Whether a rewarded video can be shown (none until set).
  void setRewardedAvailable(bool available) { rewardedAvailable_ = available; }
  /// Whether an interstitial can be shown (none until set); showing one keeps it set.
  void setInterstitialReady(bool ready) { interstitialReady_ = ready; }
  /// Ends the rewarded video on screen; throws std::logic_error when there is none.
  void finishRewarded(RewardedResult result);
  /// Every later video ends at once with `result`; nothing leaves them on screen.
  void setAutoResult(std::optional<RewardedResult> result) { autoResult_ = result; }
  /// The player closes the interstitial; throws std::logic_error when there is none.
  void dismissInterstitial();
  /// An impression is paid for.
  void reportPaid(PaidImpression impression);
  /// The same, with the unit the SDK was initialised with for that format.
  void reportPaid(AdFormat format, double revenue, std::string network, std::string placement);

  /// A rewarded video waits for finishRewarded.
  bool rewardedOnScreen() const { return rewardedOnScreen_; }
  /// An interstitial waits for dismissInterstitial.
  bool interstitialOnScreen() const { return interstitialOnScreen_; }
  /// The banner is shown.
  bool bannerVisible() const { return bannerVisible_; }
  /// The placement of the last ad shown.
  const std::string& lastPlacement() const { return lastPlacement_; }
  /// The units given to initialise.
  const AdUnits& units() const { return units_; }
  /// The log the calls go to.
  SdkCallLog& log() { return *log_; }

 private:
  void record(const char* call, std::vector<std::string> args = {}) const;
  void queueResult(RewardedResult result);

  std::shared_ptr<SdkCallLog> log_;
  SdkEventQueue queue_;
  AdUnits units_;
  std::optional<RewardedResult> autoResult_;
  std::string lastPlacement_;
  bool rewardedAvailable_ = false;
  bool interstitialReady_ = false;
  bool rewardedOnScreen_ = false;
  bool interstitialOnScreen_ = false;
  bool bannerVisible_ = false;
};

}  // namespace soak
