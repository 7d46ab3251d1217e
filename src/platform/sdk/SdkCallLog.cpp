/*
 * Keeps SDK calls in the order they were recorded and renders them as text. Draining hands the
 * calls over and empties the log; drainText goes through drain, so it uses them up too.
 */
#include "platform/sdk/SdkCallLog.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace soak {

std::string SdkCall::text() const {
  std::string out = sdk + "." + call + "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) out += ", ";
    out += args[i];
  }
  return out + ")";
}

void SdkCallLog::record(std::string sdk, std::string call, std::vector<std::string> args) {
  calls_.push_back({std::move(sdk), std::move(call), std::move(args)});
}

std::vector<SdkCall> SdkCallLog::drain() {
  std::vector<SdkCall> out;
  // Swapping with an empty vector moves the calls out without copying and leaves the log ready for
  // new ones.
  out.swap(calls_);
  return out;
}

std::vector<std::string> SdkCallLog::drainText() {
  std::vector<std::string> out;
  for (const auto& c : drain()) out.push_back(c.text());
  return out;
}

std::string sdkArg(bool value) {
  return value ? "true" : "false";
}
std::string sdkArg(int value) {
  return std::to_string(value);
}
std::string sdkArg(double value) {
  // JSON has no form for these values, and its writer would print "null" for each of them.
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // The JSON writer's number text does not depend on the C locale.
  return nlohmann::ordered_json(value).dump();
}

}  // namespace soak
