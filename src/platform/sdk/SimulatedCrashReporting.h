#pragma once
// A crash-reporting stand-in that records every call under "crash"; the
// simulator picks the dependency status.

#include <memory>

#include "platform/sdk/CrashReporting.h"
#include "platform/sdk/SdkCallLog.h"
#include "platform/sdk/SdkEventQueue.h"

namespace soak {

/// Records analytics instead of sending them.
class SimulatedCrashReporting : public CrashReporting {
 public:
  /// Records into `log`.
  explicit SimulatedCrashReporting(
      std::shared_ptr<SdkCallLog> log = std::make_shared<SdkCallLog>());

  void checkDependencies(std::function<void(DependencyStatus)> done) override;
  void setCollectionEnabled(bool enabled) override;
  void startDefaultApp() override;
  void logEvent(const std::string& name, const std::vector<AnalyticsParam>& params) override;
  void pump() override;

  /// The status later checks report (Available unless set).
  void setDependencyStatus(DependencyStatus status) { status_ = status; }
  /// The last collection switch.
  bool collectionEnabled() const { return collectionEnabled_; }
  /// The log the calls go to.
  SdkCallLog& log() { return *log_; }

 private:
  std::shared_ptr<SdkCallLog> log_;
  SdkEventQueue queue_;
  DependencyStatus status_ = DependencyStatus::Available;
  bool collectionEnabled_ = false;
};

}  // namespace soak
