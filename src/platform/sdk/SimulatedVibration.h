#pragma once
// A vibration stand-in that records every call under "vibration".

#include <memory>

#include "platform/sdk/SdkCallLog.h"
#include "platform/sdk/Vibration.h"

namespace soak {

/// Records vibrations instead of shaking anything.
class SimulatedVibration : public Vibration {
 public:
  /// Records into `log`.
  explicit SimulatedVibration(std::shared_ptr<SdkCallLog> log = std::make_shared<SdkCallLog>());

  void init() override;
  void pop() override;
  void peek() override;
  void nope() override;
  void vibrate() override;

  /// The log the calls go to.
  SdkCallLog& log() { return *log_; }

 private:
  std::shared_ptr<SdkCallLog> log_;
};

}  // namespace soak
