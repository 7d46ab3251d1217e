#pragma once
// An attribution stand-in that records every call under "attribution".

#include <memory>

#include "platform/sdk/Attribution.h"
#include "platform/sdk/SdkCallLog.h"

namespace soak {

/// Records attribution calls instead of sending them.
class SimulatedAttribution : public Attribution {
 public:
  /// Records into `log`.
  explicit SimulatedAttribution(std::shared_ptr<SdkCallLog> log = std::make_shared<SdkCallLog>());

  void trackEvent(const std::string& token) override;
  /// Recorded as source, revenue, currency, network, unit, placement, then
  /// "name=value" per callback parameter.
  void trackAdRevenue(const AdRevenue& record) override;

  /// The log the calls go to.
  SdkCallLog& log() { return *log_; }

 private:
  std::shared_ptr<SdkCallLog> log_;
};

}  // namespace soak
