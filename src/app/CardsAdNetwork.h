#pragma once
// The simulated ad network as people meet it: ads are always there to be shown,
// the network reports itself ready shortly after the game starts it, and a
// banner arrives shortly after one is asked for.

#include <vector>

#include "platform/sdk/SdkCallLog.h"

namespace soak {

class SimulatedAdMediation;

/// Answers the game's ad calls the way a network with plenty of ads would.
class CardsAdNetwork {
 public:
  /// Seconds between the game starting the SDK and the SDK reporting itself ready.
  static constexpr double kInitialiseDelay = 0.3;
  /// Seconds between asking for a banner and its arrival.
  static constexpr double kBannerDelay = 0.8;

  /// Makes interstitials and rewarded videos available on `ads`.
  explicit CardsAdNetwork(SimulatedAdMediation& ads);

  /// Reacts to the game's calls since the last update (`calls`, any SDK) after `dt` seconds.
  void update(const std::vector<SdkCall>& calls, double dt);

 private:
  SimulatedAdMediation& ads_;
  double initialiseIn_ = -1;  // negative: nothing pending
  double bannerIn_ = -1;
};

}  // namespace soak
