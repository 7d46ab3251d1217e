#pragma once
// Vibration on a machine without a motor: every buzz the game asks for shakes
// the picture for a moment instead.

#include <memory>

#include "platform/core/MathTypes.h"
#include "platform/sdk/Vibration.h"

namespace soak {

/// Passes every call to the wrapped vibration service and starts a shake.
class DesktopVibration : public Vibration {
 public:
  /// Wraps `inner` (the simulated service, which records the calls).
  explicit DesktopVibration(std::unique_ptr<Vibration> inner);

  void init() override;
  void pop() override;
  void peek() override;
  void nope() override;
  void vibrate() override;

  /// Moves the shake on by `dt` seconds of real time.
  void advance(double dt);
  /// The picture's offset now, in pixels (zero when still).
  Vec2 offset(float pixelScale) const;
  /// Seconds of shaking left.
  double remaining() const { return left_; }

 private:
  void shake(float strength, double seconds);

  std::unique_ptr<Vibration> inner_;
  float strength_ = 0;
  double left_ = 0;
  double length_ = 0;
  double clock_ = 0;
};

}  // namespace soak
