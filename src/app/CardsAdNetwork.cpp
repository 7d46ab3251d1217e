/*
 * Turns the game's logged ad calls into delayed replies from the simulated mediation, using one
 * countdown for start-up and one for the banner.
 */
#include "app/CardsAdNetwork.h"

#include "platform/sdk/SimulatedAdMediation.h"

namespace soak {

CardsAdNetwork::CardsAdNetwork(SimulatedAdMediation& ads) : ads_(ads) {
  ads_.setInterstitialReady(true);
  ads_.setRewardedAvailable(true);
}

void CardsAdNetwork::update(const std::vector<SdkCall>& calls, double dt) {
  for (const SdkCall& c : calls) {
    if (c.sdk != "ads") continue;
    if (c.call == "initialise" && initialiseIn_ < 0) initialiseIn_ = kInitialiseDelay;
    if (c.call == "loadBanner" && bannerIn_ < 0) bannerIn_ = kBannerDelay;
  }
  // Counts down and fires once: with updates of 0.25 s, 0.3 goes to 0.05, then to -0.2, reports
  // and returns to -1.
  auto due = [dt](double& in) {
    if (in < 0) return false;
    in -= dt;
    if (in > 0) return false;
    in = -1;
    return true;
  };
  if (due(initialiseIn_)) ads_.reportInitialised();
  if (due(bannerIn_)) ads_.reportBannerLoaded();
}

}  // namespace soak
