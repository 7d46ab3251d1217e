#pragma once
// One of each SDK the game talks to, and the call log they share.

#include <memory>

#include "platform/sdk/AdMediation.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/CrashReporting.h"
#include "platform/sdk/ReviewFlow.h"
#include "platform/sdk/SdkCallLog.h"
#include "platform/sdk/Vibration.h"

namespace soak {

/// The game's SDKs. The main loop calls pumpAll() once a frame.
struct Sdks {
  std::shared_ptr<SdkCallLog> log;  ///< the calls of the simulated SDKs (null for real ones)
  std::unique_ptr<AdMediation> ads;
  std::unique_ptr<Vibration> vibration;
  std::unique_ptr<CrashReporting> crash;
  std::unique_ptr<Attribution> attribution;
  std::unique_ptr<ReviewFlow> review;

  /// Delivers every SDK's pending events: ads, then crash reporting, then review.
  void pumpAll();
};

/// Simulated SDKs that all record into one call log.
Sdks makeSimulatedSdks();

}  // namespace soak
