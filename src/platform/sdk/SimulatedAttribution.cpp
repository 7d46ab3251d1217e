/*
 * Turns attribution calls into text records in the call log; nothing is queued, so the record is
 * made before the call returns.
 */
#include "platform/sdk/SimulatedAttribution.h"

namespace soak {

SimulatedAttribution::SimulatedAttribution(std::shared_ptr<SdkCallLog> log)
    : log_(log ? std::move(log) : std::make_shared<SdkCallLog>()) {}

void SimulatedAttribution::trackEvent(const std::string& token) {
  log_->record("attribution", "trackEvent", {token});
}

void SimulatedAttribution::trackAdRevenue(const AdRevenue& record) {
  std::vector<std::string> args{record.source,   sdkArg(record.revenue),
                                record.currency, record.network,
                                record.unit,     record.placement};
  // These follow the six fixed fields, so the first parameter is argument 6, counting from 0.
  for (const auto& [name, value] : record.callbackParams) args.push_back(name + "=" + value);
  log_->record("attribution", "trackAdRevenue", std::move(args));
}

}  // namespace soak
