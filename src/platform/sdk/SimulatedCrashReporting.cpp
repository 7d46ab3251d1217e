/*
 * Writes each call to the log at once but answers a dependency check later: the callback waits in
 * queue_ for pump().
 */
#include "platform/sdk/SimulatedCrashReporting.h"

namespace soak {

SimulatedCrashReporting::SimulatedCrashReporting(std::shared_ptr<SdkCallLog> log)
    : log_(log ? std::move(log) : std::make_shared<SdkCallLog>()) {}

void SimulatedCrashReporting::checkDependencies(std::function<void(DependencyStatus)> done) {
  log_->record("crash", "checkDependencies");
  // Read now, so a setDependencyStatus() between this call and pump() changes later checks, not
  // this one.
  const DependencyStatus status = status_;
  queue_.post([done = std::move(done), status] {
    if (done) done(status);
  });
}

void SimulatedCrashReporting::setCollectionEnabled(bool enabled) {
  log_->record("crash", "setCollectionEnabled", {sdkArg(enabled)});
  collectionEnabled_ = enabled;
}

void SimulatedCrashReporting::startDefaultApp() {
  log_->record("crash", "startDefaultApp");
}

void SimulatedCrashReporting::logEvent(const std::string& name,
                                       const std::vector<AnalyticsParam>& params) {
  // The event name is argument 0; the parameters follow in the order given.
  std::vector<std::string> args{name};
  for (const auto& p : params) args.push_back(p.text());
  log_->record("crash", "logEvent", std::move(args));
}

void SimulatedCrashReporting::pump() {
  queue_.pump();
}

}  // namespace soak
