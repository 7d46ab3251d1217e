/*
 * Drives a tween through delay, start, loops and completion. advance() is called once per frame:
 * it uses up the delay, calls begin() once, then turns the time within the current loop into an
 * eased progress for apply(). finish() writes the exact end value and runs the completion action.
 * Once completed_ or killed_ is set, advance() does nothing more and the tween waits for its owner
 * to free it.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Format.h"

namespace soak {

Tween::Tween(Ref<Object> target, float duration)
    : target_(std::move(target)),
      link_(std::make_shared<detail::TweenLink>()),
      duration_(duration) {
  if (!target_) format::throwInvalidArgument({"tween target is missing"});
  if (!std::isfinite(duration) || duration < 0)
    format::throwInvalidArgument(
        {"tween duration must be finite and not negative, got ", format::number(duration)});
  // Set last, so a constructor that throws above leaves no link to a dead tween.
  link_->tween = this;
}

Tween::~Tween() {
  link_->tween = nullptr;
}

void Tween::requireNotStarted(const char* option) const {
  if (started_)
    format::throwLogicError({"tween option '", option, "' must be set before the tween starts"});
}

Tween& Tween::setEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
  if (loops < 1 && loops != kForever)
    format::throwInvalidArgument(
        {"tween loops must be at least 1 or Tween::kForever, got ", std::to_string(loops)});
  // loop_ counts finished loops: after 2 of them, 3 is accepted and 2 is refused.
  if (loops != kForever && loops <= loop_)
    format::throwLogicError({"tween has already played ", std::to_string(loop_), " loops"});
  loops_ = loops;
  loopType_ = type;
  return *this;
}

Tween& Tween::setRelative(bool relative) {
  requireNotStarted("relative");
  relative_ = relative;
  return *this;
}

Tween& Tween::setSpeedBased(bool speedBased) {
  requireNotStarted("speed-based");
  if (speedBased && !(duration_ > 0))
    format::throwInvalidArgument(
        {"a speed-based tween needs a speed above 0, got ", format::number(duration_)});
  speedBased_ = speedBased;
  return *this;
}

Tween& Tween::setDelay(float seconds) {
  requireNotStarted("delay");
  if (!std::isfinite(seconds) || seconds < 0)
    format::throwInvalidArgument(
        {"tween delay must be finite and not negative, got ", format::number(seconds)});
  delay_ = seconds;
  delayLeft_ = seconds;
  return *this;
}

Tween& Tween::onComplete(std::function<void()> action) {
  onComplete_ = std::move(action);
  return *this;
}

void Tween::kill() {
  if (completed_) return;
  killed_ = true;
  onComplete_ = nullptr;
}

bool Tween::isActive() const {
  return !completed_ && !killed_ && target_;
}

void Tween::advance(float dt) {
  if (completed_ || killed_) return;
  if (!target_) {
    // The target is gone: killed silently.
    kill();
    return;
  }
  if (!started_) {
    if (delayLeft_ > 0) {
      delayLeft_ -= dt;
      if (delayLeft_ > 0) return;
      // The overshoot becomes play time: 0.02 s of delay left and a 0.05 s frame leave 0.03 s.
      dt = -delayLeft_;
      delayLeft_ = 0;
    }
    started_ = true;
    begin();
    // duration_ held the speed until here: a distance of 10 at speed 4 gives 2.5 s per loop. A
    // distance of 0 gives 0, which finishes at once below.
    if (speedBased_) duration_ = static_cast<double>(distance()) / duration_;
  }
  if (!(duration_ > 0)) {
    finish();
    return;
  }
  loopTime_ += dt;
  // A loop boundary within a microsecond counts as reached: five loops of 0.1 s
  // end at 0.5 s even though 0.1f is a little more than 0.1.
  constexpr double kSlack = 1e-6;
  if (loopTime_ + kSlack >= duration_) {
    // Several loops may end in one frame when they are short.
    double whole = std::floor((loopTime_ + kSlack) / duration_);
    if (loops_ != kForever && static_cast<double>(loop_) + whole >= loops_) {
      finish();
      return;
    }
    loop_ += static_cast<std::int64_t>(whole);
    // With 0.1 s loops and 0.25 s on the clock, whole is 2 and 0.05 s carries over. The clamp
    // catches the tiny negative rest left when the slack counts a boundary early.
    loopTime_ = std::clamp(loopTime_ - whole * duration_, 0.0, duration_);
  }
  bool backwards = loopType_ == LoopType::Yoyo && (loop_ % 2) == 1;
  float t = static_cast<float>(loopTime_ / duration_);
  // Flipped before easing, so the way back retraces the same curve.
  if (backwards) t = 1.0f - t;
  apply(evaluateEase(ease_, t), t);
}

void Tween::finish() {
  // The last loop plays backwards for an even number of yoyo loops.
  int last = loops_ == kForever ? 0 : loops_ - 1;
  bool backwards = loopType_ == LoopType::Yoyo && (last % 2) == 1;
  loop_ = loops_ == kForever ? loop_ + 1 : loops_;
  // Two yoyo loops give last = 1 and end on the start value; three end on the end value.
  float end = backwards ? 0.0f : 1.0f;
  apply(end, end);
  completed_ = true;
  // Moved out first: the action may start tweens, kill this one or replace its own action.
  std::function<void()> action = std::move(onComplete_);
  onComplete_ = nullptr;
  if (action) action();
}

}  // namespace soak
