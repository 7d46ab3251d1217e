#pragma once
// The primary pointer (a touch or the left mouse button), fed by whoever drives
// the loop and sampled once per frame.

#include "platform/core/MathTypes.h"

namespace soak {

class Input {
 public:
  // Feeding: front ends, the headless driver and tests.
  void pointerDown(Vec2 pixels);
  void pointerMove(Vec2 pixels);
  void pointerUp();

  // Reading, as sampled at the start of this frame.
  bool pointerPressed() const { return pressed_; }    ///< went down this frame
  bool pointerHeld() const { return held_; }          ///< down now
  bool pointerReleased() const { return released_; }  ///< went up this frame
  /// Pixels from the bottom left of the screen.
  Vec2 pointerPosition() const { return position_; }

  /// Frame step 2: takes what was fed since the last sample.
  void sample();

 private:
  bool down_ = false;
  bool pendingPress_ = false;
  bool pendingRelease_ = false;
  Vec2 feedPosition_{0, 0};

  bool pressed_ = false;
  bool held_ = false;
  bool released_ = false;
  Vec2 position_{0, 0};
};

}  // namespace soak
