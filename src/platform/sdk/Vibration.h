#pragma once
// The vibration plugin: short haptic patterns of the device.

namespace soak {

/// Haptic feedback.
class Vibration {
 public:
  virtual ~Vibration() = default;
  /// Prepares the plugin; called once at start.
  virtual void init() = 0;
  /// A very short tap.
  virtual void pop() = 0;
  /// A short, light tap.
  virtual void peek() = 0;
  /// A pattern that says "no".
  virtual void nope() = 0;
  /// The device's default vibration.
  virtual void vibrate() = 0;
};

}  // namespace soak
