/*
 * Each call of the game is written to the log first, then checked against the flags the simulator
 * controls set. Outcomes the game should hear about are posted to the queue as closures, and
 * handlers run only when pump() drains it. State flags change inside the call itself, so they can
 * be ahead of the events the game has received. The load calls only log; what is available depends
 * on the simulator's setters.
 */
#include "platform/sdk/SimulatedAdMediation.h"

#include <stdexcept>

#include "platform/core/Format.h"

namespace soak {

// A null log is replaced by a fresh one, so record() can use the pointer without checking it.
SimulatedAdMediation::SimulatedAdMediation(std::shared_ptr<SdkCallLog> log)
    : log_(log ? std::move(log) : std::make_shared<SdkCallLog>()) {}

// Const because the availability queries are logged too; the log is reached through a pointer, so
// it can still grow.
void SimulatedAdMediation::record(const char* call, std::vector<std::string> args) const {
  log_->record("ads", call, std::move(args));
}

void SimulatedAdMediation::initialise(const std::string& appKey, const AdUnits& units) {
  record("initialise", {appKey, units.banner, units.interstitial, units.rewarded});
  units_ = units;
}

bool SimulatedAdMediation::isRewardedAvailable() const {
  record("isRewardedAvailable");
  return rewardedAvailable_;
}

bool SimulatedAdMediation::isInterstitialReady() const {
  record("isInterstitialReady");
  return interstitialReady_;
}

void SimulatedAdMediation::loadBanner() {
  record("loadBanner");
}

void SimulatedAdMediation::showBanner() {
  record("showBanner");
  bannerVisible_ = true;
}

void SimulatedAdMediation::hideBanner() {
  record("hideBanner");
  bannerVisible_ = false;
}

void SimulatedAdMediation::loadInterstitial() {
  record("loadInterstitial");
}

void SimulatedAdMediation::showInterstitial(const std::string& placement) {
  record("showInterstitial", {placement});
  // The unit is copied into the closure, so a later initialise() cannot change what an already
  // queued event reports.
  const std::string unit = units_.interstitial;
  if (!interstitialReady_ || interstitialOnScreen_ || rewardedOnScreen_) {
    queue_.post([this, unit] { interstitialFailed.raise(unit); });
    return;
  }
  lastPlacement_ = placement;
  interstitialOnScreen_ = true;
  queue_.post([this, unit] { interstitialShown.raise(unit); });
}

void SimulatedAdMediation::loadRewarded() {
  record("loadRewarded");
}

void SimulatedAdMediation::showRewarded(const std::string& placement) {
  record("showRewarded", {placement});
  if (!rewardedAvailable_ || interstitialOnScreen_ || rewardedOnScreen_) {
    queueResult(RewardedResult::Failed);
    return;
  }
  lastPlacement_ = placement;
  // An automatic result never marks the video as on screen, so finishRewarded() after such a show
  // throws.
  if (autoResult_)
    queueResult(*autoResult_);
  else
    rewardedOnScreen_ = true;
}

void SimulatedAdMediation::pump() {
  queue_.pump();
}

void SimulatedAdMediation::queueResult(RewardedResult result) {
  queue_.post([this, result] { rewardedResult.raise(result); });
}

void SimulatedAdMediation::reportInitialised() {
  queue_.post([this] { initialised.raise("simulated"); });
}

void SimulatedAdMediation::reportBannerLoaded() {
  const std::string unit = units_.banner;
  queue_.post([this, unit] { bannerLoaded.raise(unit); });
}

void SimulatedAdMediation::finishRewarded(RewardedResult result) {
  if (!rewardedOnScreen_)
    format::throwLogicError({"finishRewarded: no rewarded video is on screen"});
  // Cleared before the result is delivered, so a handler of rewardedResult may show the next video
  // straight away; that video's own result waits for the following pump.
  rewardedOnScreen_ = false;
  queueResult(result);
}

void SimulatedAdMediation::dismissInterstitial() {
  if (!interstitialOnScreen_)
    format::throwLogicError({"dismissInterstitial: no interstitial is on screen"});
  interstitialOnScreen_ = false;
  const std::string unit = units_.interstitial;
  queue_.post([this, unit] { interstitialDismissed.raise(unit); });
}

void SimulatedAdMediation::reportPaid(PaidImpression impression) {
  queue_.post([this, impression = std::move(impression)] { paid.raise(impression); });
}

void SimulatedAdMediation::reportPaid(AdFormat format, double revenue, std::string network,
                                      std::string placement) {
  // Before initialise() the units are empty strings, and so is the unit reported here.
  const std::string& unit = format == AdFormat::Banner         ? units_.banner
                            : format == AdFormat::Interstitial ? units_.interstitial
                                                               : units_.rewarded;
  reportPaid(PaidImpression{format, revenue, std::move(network), unit, std::move(placement)});
}

}  // namespace soak
