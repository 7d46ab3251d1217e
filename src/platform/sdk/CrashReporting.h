#pragma once
// The crash-reporting and analytics service: a start-up dependency check, the
// analytics collection switch and analytics events with named parameters.

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace soak {

/// The outcome of the dependency check; only Available (0) lets the service start.
enum class DependencyStatus {
  Available = 0,
  UnavailableDisabled,
  UnavailableMissing,
  UnavailableUpdateRequired,
  UnavailableOther,
};

/// "Available", "UnavailableDisabled", ...
const char* toString(DependencyStatus status);

/// One named parameter of an analytics event.
struct AnalyticsParam {
  std::string name;                                       ///< the parameter's name
  std::variant<std::string, std::int32_t, double> value;  ///< its text or number

  bool operator==(const AnalyticsParam&) const = default;
  /// "name=value" (doubles in their shortest exact form).
  std::string text() const;
};

/// Crash reports and analytics.
class CrashReporting {
 public:
  virtual ~CrashReporting() = default;
  /// Checks (and repairs where it can) what the service needs; `done` hears the
  /// status from pump().
  virtual void checkDependencies(std::function<void(DependencyStatus)> done) = 0;
  /// Switches the collection of analytics on or off.
  virtual void setCollectionEnabled(bool enabled) = 0;
  /// Starts the service's default app instance.
  virtual void startDefaultApp() = 0;
  /// Logs one analytics event.
  virtual void logEvent(const std::string& name, const std::vector<AnalyticsParam>& params) = 0;
  /// Delivers the completions that have happened since the last pump.
  virtual void pump() = 0;
};

}  // namespace soak
