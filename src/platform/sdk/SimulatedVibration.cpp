/*
 * Writes one record without arguments to the log for each vibration call; nothing is queued, so
 * this SDK has no pump().
 */
#include "platform/sdk/SimulatedVibration.h"

namespace soak {

SimulatedVibration::SimulatedVibration(std::shared_ptr<SdkCallLog> log)
    : log_(log ? std::move(log) : std::make_shared<SdkCallLog>()) {}

void SimulatedVibration::init() {
  log_->record("vibration", "init");
}
void SimulatedVibration::pop() {
  log_->record("vibration", "pop");
}
void SimulatedVibration::peek() {
  log_->record("vibration", "peek");
}
void SimulatedVibration::nope() {
  log_->record("vibration", "nope");
}
void SimulatedVibration::vibrate() {
  log_->record("vibration", "vibrate");
}

}  // namespace soak
