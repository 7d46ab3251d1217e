/*
 * Builds the set of simulated SDKs around one shared call log, and pumps the three of them that
 * queue events for later.
 */
#include "platform/sdk/Sdks.h"

#include "platform/sdk/SimulatedAdMediation.h"
#include "platform/sdk/SimulatedAttribution.h"
#include "platform/sdk/SimulatedCrashReporting.h"
#include "platform/sdk/SimulatedReviewFlow.h"
#include "platform/sdk/SimulatedVibration.h"

namespace soak {

void Sdks::pumpAll() {
  if (ads) ads->pump();
  if (crash) crash->pump();
  if (review) review->pump();
}

Sdks makeSimulatedSdks() {
  Sdks sdks;
  // Made first, because each SDK below takes a shared reference to it; given null, an SDK would
  // create a log of its own.
  sdks.log = std::make_shared<SdkCallLog>();
  sdks.ads = std::make_unique<SimulatedAdMediation>(sdks.log);
  sdks.vibration = std::make_unique<SimulatedVibration>(sdks.log);
  sdks.crash = std::make_unique<SimulatedCrashReporting>(sdks.log);
  sdks.attribution = std::make_unique<SimulatedAttribution>(sdks.log);
  sdks.review = std::make_unique<SimulatedReviewFlow>(sdks.log);
  return sdks;
}

}  // namespace soak
