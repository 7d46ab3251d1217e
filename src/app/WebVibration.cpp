/*
 * Each haptic call goes first to the wrapped service, if there is one, and then to the motor as a
 * fixed pattern of milliseconds.
 */
#include "app/WebVibration.h"

#include <array>

namespace soak {

namespace {

// Without a strength to choose, the length of a buzz is its strength.
constexpr std::array<int, 1> kPop{12};
constexpr std::array<int, 1> kPeek{25};
// Three 40 ms buzzes with 60 ms pauses, 240 ms in all.
constexpr std::array<int, 5> kNope{40, 60, 40, 60, 40};
constexpr std::array<int, 1> kVibrate{400};

}  // namespace

WebVibration::WebVibration(std::unique_ptr<Vibration> inner, Motor motor)
    : inner_(std::move(inner)), motor_(std::move(motor)) {}

void WebVibration::init() {
  if (inner_) inner_->init();
}

void WebVibration::pop() {
  if (inner_) inner_->pop();
  buzz(kPop);
}

void WebVibration::peek() {
  if (inner_) inner_->peek();
  buzz(kPeek);
}

void WebVibration::nope() {
  if (inner_) inner_->nope();
  buzz(kNope);
}

void WebVibration::vibrate() {
  if (inner_) inner_->vibrate();
  buzz(kVibrate);
}

void WebVibration::buzz(std::span<const int> pattern) {
  // Calling an empty std::function would throw, so without a motor the buzz is skipped.
  if (motor_) motor_(pattern);
}

}  // namespace soak
