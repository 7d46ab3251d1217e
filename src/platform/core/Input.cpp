/*
 * Latches presses and releases between samples, so a tap that begins and ends within one frame
 * still reads as pressed and released, though not held.
 */
#include "platform/core/Input.h"

namespace soak {

void Input::pointerDown(Vec2 pixels) {
  feedPosition_ = pixels;
  if (!down_) pendingPress_ = true;
  down_ = true;
}

void Input::pointerMove(Vec2 pixels) { feedPosition_ = pixels; }

void Input::pointerUp() {
  if (down_) pendingRelease_ = true;
  down_ = false;
}

void Input::sample() {
  pressed_ = pendingPress_;
  released_ = pendingRelease_;
  held_ = down_;
  position_ = feedPosition_;
  pendingPress_ = pendingRelease_ = false;
}

}  // namespace soak
