#pragma once
// Vibration in a browser: each haptic call becomes a pattern for the page's
// vibration call (milliseconds on, off, on, ...). Browsers without a motor, or
// that refuse before the first tap, simply do nothing.

#include <functional>
#include <memory>
#include <span>

#include "platform/sdk/Vibration.h"

namespace soak {

/// Passes every call to the wrapped service and buzzes the device's motor.
class WebVibration : public Vibration {
 public:
  /// Starts a pattern on the motor.
  using Motor = std::function<void(std::span<const int> pattern)>;

  /// Wraps `inner` (the simulated service, which records the calls; may be null).
  WebVibration(std::unique_ptr<Vibration> inner, Motor motor);

  void init() override;
  void pop() override;
  void peek() override;
  void nope() override;
  void vibrate() override;

 private:
  void buzz(std::span<const int> pattern);

  std::unique_ptr<Vibration> inner_;
  Motor motor_;
};

}  // namespace soak
