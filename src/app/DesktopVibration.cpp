/*
 * Hands each buzz to the wrapped service, if there is one, then starts a picture shake with a
 * strength and length of its own. advance runs the shake down and offset reads it, so without
 * regular calls to advance a shake would not end.
 */
#include "app/DesktopVibration.h"

#include <algorithm>
#include <cmath>

namespace soak {

DesktopVibration::DesktopVibration(std::unique_ptr<Vibration> inner) : inner_(std::move(inner)) {}

void DesktopVibration::init() {
  if (inner_) inner_->init();
}

void DesktopVibration::pop() {
  if (inner_) inner_->pop();
  shake(4, 0.12);
}

void DesktopVibration::peek() {
  if (inner_) inner_->peek();
  shake(2.5f, 0.1);
}

void DesktopVibration::nope() {
  if (inner_) inner_->nope();
  shake(7, 0.3);
}

void DesktopVibration::vibrate() {
  if (inner_) inner_->vibrate();
  shake(9, 0.35);
}

void DesktopVibration::shake(float strength, double seconds) {
  // A stronger buzz takes over; a weaker one during a strong one is not felt.
  if (left_ > 0 && strength < strength_) return;
  strength_ = strength;
  left_ = length_ = seconds;
}

void DesktopVibration::advance(double dt) {
  clock_ += dt;
  left_ = std::max(0.0, left_ - dt);
}

Vec2 DesktopVibration::offset(float pixelScale) const {
  if (left_ <= 0 || length_ <= 0) return {0, 0};
  // Falls from 1 to 0 as time runs out: with 0.1 s left of 0.3, the shake has a third of its
  // strength.
  const float fade = static_cast<float>(left_ / length_);
  const float a = strength_ * pixelScale * fade;
  return {a * static_cast<float>(std::sin(clock_ * 90.0)),
          a * 0.6f * static_cast<float>(std::cos(clock_ * 71.0))};
}

}  // namespace soak
