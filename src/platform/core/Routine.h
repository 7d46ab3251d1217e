#pragma once
// Timed routines: C++ coroutines that resume after a wait of game time, after
// one frame, at the end of the frame, when a condition holds, or when another
// routine has finished.
//
//   Routine Blink(float period) {
//     for (;;) { toggle(); co_await waitSeconds(period); }
//   }
//   startRoutine(Blink(0.5f));

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/core/Coroutine.h"

namespace soak {

/// Identifies a started routine; empty when starting did nothing.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

/// Waits that a routine can `co_await`.
struct WaitSeconds {
  float seconds;
};
struct WaitNextFrame {};
struct WaitEndOfFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};

inline WaitSeconds waitSeconds(float s) { return {s}; }
inline WaitNextFrame nextFrame() { return {}; }
inline WaitEndOfFrame endOfFrame() { return {}; }
inline WaitUntil waitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

/// The return type of a timed routine. It holds the coroutine until the
/// scheduler takes it over; a routine that is never started is destroyed unrun.
class Routine {
 public:
  enum class Wait : std::uint8_t { None, Seconds, NextFrame, EndOfFrame, Until, Routine };

  struct promise_type {
    Wait wait = Wait::None;
    float seconds = 0;
    std::function<bool()> until;
    RoutineHandle waitFor;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
    }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() { wait = Wait::None; }
    void unhandled_exception() { error = std::current_exception(); }

    co::suspend_always await_transform(WaitSeconds w) {
      wait = Wait::Seconds;
      seconds = w.seconds;
      return {};
    }
    co::suspend_always await_transform(WaitNextFrame) {
      wait = Wait::NextFrame;
      return {};
    }
    co::suspend_always await_transform(WaitEndOfFrame) {
      wait = Wait::EndOfFrame;
      return {};
    }
    co::suspend_always await_transform(WaitUntil w) {
      wait = Wait::Until;
      until = std::move(w.condition);
      return {};
    }
    /// Waits until another started routine has finished or been stopped.
    co::suspend_always await_transform(RoutineHandle h) {
      wait = Wait::Routine;
      waitFor = h;
      return {};
    }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  /// Gives up ownership of the coroutine (to the scheduler).
  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

}  // namespace soak
