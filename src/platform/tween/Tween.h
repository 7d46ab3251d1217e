#pragma once
// The base of every tween: timing, easing, loops, options and completion.
//
// Timing. A tween is advanced by the world's tween system once per frame by the
// frame's game time, so at time scale 0 it stands still. It waits out its delay,
// then starts: at that moment it reads the value it starts from (so options set
// right after creation, in the same frame, all count) and, when speed-based,
// turns its speed into a duration. Time left over from the delay in that frame
// already moves it. When the last loop ends it lands exactly on its final value
// and runs its completion action once.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace soak {

class TweenSystem;
class Tween;

/// How a looping tween plays its loops after the first.
enum class LoopType {
  Restart,  ///< every loop runs from the start value to the end value
  Yoyo,     ///< back and forth: every second loop plays backwards
};

/// Whether a transform tween works on world or on local values.
enum class Space { World, Local };

/// One axis of a vector.
enum class Axis { X, Y, Z };

namespace detail {
/// Shared by a tween and its handles; cleared when the tween is freed.
struct TweenLink {
  Tween* tween = nullptr;
};
}  // namespace detail

/// A change of one property over time. Made by the functions of Tweens.h and
/// owned by the world's TweenSystem; options are set fluently right after
/// creation. Keep a TweenHandle, not a reference, to reach it later.
class Tween {
 public:
  /// Marks an endless tween for setLoops.
  static constexpr int kForever = -1;

  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;
  virtual ~Tween();

  // Options. Those that shape the change (relative, speed-based, delay) must be
  // set before the tween starts; setting them later throws std::logic_error.
  /// The easing curve (default out-quad).
  Tween& setEase(Ease ease);
  /// `loops` plays (at least 1), or kForever; default 1.
  Tween& setLoops(int loops, LoopType type = LoopType::Restart);
  /// The end value is an offset from the start value.
  Tween& setRelative(bool relative = true);
  /// The number given as duration is a speed in units per second; the duration
  /// becomes distance / speed when the tween starts.
  Tween& setSpeedBased(bool speedBased = true);
  /// Seconds of game time to wait before starting.
  Tween& setDelay(float seconds);
  /// Runs once when the last loop ends; never after a kill. Replaces an earlier action.
  Tween& onComplete(std::function<void()> action);

  /// Stops at once where it stands; the completion action does not run. Harmless when done.
  void kill();

  /// Neither completed nor killed, and its target still exists.
  bool isActive() const;
  /// Its delay is over and it has read its start value.
  bool hasStarted() const { return started_; }

  /// The target whose destruction kills this tween.
  const Ref<Object>& target() const { return target_; }
  Ease ease() const { return ease_; }
  int loops() const { return loops_; }
  LoopType loopType() const { return loopType_; }
  bool isRelative() const { return relative_; }
  bool isSpeedBased() const { return speedBased_; }
  float delay() const { return delay_; }
  /// Seconds per loop; for a speed-based tween the speed until it starts.
  float duration() const { return static_cast<float>(duration_); }
  /// Loops finished so far.
  std::int64_t completedLoops() const { return loop_; }

 protected:
  /// `duration` in seconds (or a speed, see setSpeedBased); throws std::invalid_argument
  /// for a missing target or a negative or non-finite duration.
  Tween(Ref<Object> target, float duration);

  /// Reads the start value and settles the end value (relative or not).
  virtual void begin() = 0;
  /// The size of the change, for speed-based tweens; called after begin().
  virtual float distance() const = 0;
  /// Writes the value at `progress` along the change (eased, 0 start, 1 end; may
  /// overshoot). `time` is the un-eased time progress 0..1 in the same direction.
  virtual void apply(float progress, float time) = 0;

 private:
  friend class TweenSystem;
  friend class TweenHandle;

  /// One frame: `dt` seconds of game time.
  void advance(float dt);
  void finish();
  void requireNotStarted(const char* option) const;

  Ref<Object> target_;
  std::shared_ptr<detail::TweenLink> link_;
  std::function<void()> onComplete_;
  double duration_;
  double loopTime_ = 0;  // seconds into the current loop
  std::int64_t loop_ = 0;
  float delay_ = 0;
  float delayLeft_ = 0;
  int loops_ = 1;
  Ease ease_ = kDefaultEase;
  LoopType loopType_ = LoopType::Restart;
  bool relative_ = false;
  bool speedBased_ = false;
  bool started_ = false;
  bool completed_ = false;
  bool killed_ = false;
};

}  // namespace soak
