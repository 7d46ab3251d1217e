#pragma once
// Runs timed routines and delayed and repeated calls on game time.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Routine.h"

namespace soak {

class Component;

/// Owns every running routine and every pending delayed call of a world.
/// Entries are kept in start order so that a run repeats exactly.
class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  /// Runs `routine` at once up to its first wait, on behalf of `owner`.
  RoutineHandle start(Component& owner, Routine routine, double now, std::uint64_t frame);
  void stop(RoutineHandle handle);
  void stopAllOf(const Component& owner);
  bool isRunning(RoutineHandle handle) const;
  std::size_t runningCount() const;

  std::uint64_t invoke(Component& owner, std::function<void()> fn, double at, float period);
  void cancelInvokesOf(const Component& owner);
  /// Forgets everything of a component that is going away.
  void forget(const Component& owner);

  /// Frame step 5: resumes routines whose wait is over, then fires due calls.
  void tick(double now, std::uint64_t frame);
  /// Frame step 8: resumes routines waiting for the end of the frame.
  void endOfFrame(double now, std::uint64_t frame);

 private:
  struct Entry {
    std::uint64_t id;
    Routine::Handle handle;
    const Component* owner;
    double resumeAt = 0;
    std::uint64_t suspendedFrame = 0;
    bool running = false;
    bool stopped = false;
  };
  struct Call {
    std::uint64_t id;
    const Component* owner;
    std::function<void()> fn;
    double at;
    float period;  // below 0: once
    bool cancelled = false;
  };

  void resume(std::size_t index, double now, std::uint64_t frame);
  bool due(const Entry& e, double now, std::uint64_t frame) const;
  void compact();
  Entry* find(std::uint64_t id);
  const Entry* find(std::uint64_t id) const;

  std::vector<Entry> entries_;
  std::vector<Call> calls_;
  std::uint64_t nextId_ = 1;
  int depth_ = 0;  // nesting of resumes; compaction waits for the outermost
};

}  // namespace soak
