/*
 * Turns dependency statuses and analytics parameters into text, leaving the form of numbers to
 * sdkArg.
 */
#include "platform/sdk/CrashReporting.h"

#include "platform/sdk/SdkCallLog.h"

namespace soak {

const char* toString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailableUpdateRequired:
      return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  return "?";
}

std::string AnalyticsParam::text() const {
  if (const auto* s = std::get_if<std::string>(&value)) return name + "=" + *s;
  // The braces select sdkArg's int overload and would not compile if the conversion could narrow.
  if (const auto* i = std::get_if<std::int32_t>(&value)) return name + "=" + sdkArg(int{*i});
  // Text and integers have returned by now, so the variant holds its double.
  return name + "=" + sdkArg(std::get<double>(value));
}

}  // namespace soak
