/*
 * Drives coroutines and timed calls from two per-frame passes, tick and endOfFrame. A started
 * routine runs at once to its first wait; its promise then tells the passes when to resume it.
 * Stopping or cancelling only marks list entries, and compact erases them after a pass, so indices
 * stay valid while routines add or stop others.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

namespace soak {

Scheduler::~Scheduler() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
}

RoutineHandle Scheduler::start(Component& owner, Routine routine, double now,
                               std::uint64_t frame) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  entries_.push_back(Entry{nextId_++, h, &owner});
  // Read the id before resuming: the routine may start others, so back() could then be a different
  // entry.
  std::uint64_t id = entries_.back().id;
  resume(entries_.size() - 1, now, frame);
  return RoutineHandle{id};
}

void Scheduler::resume(std::size_t index, double now, std::uint64_t frame) {
  Routine::Handle h = entries_[index].handle;
  entries_[index].running = true;
  ++depth_;
  h.resume();
  --depth_;
  // The routine may have started others: take the entry anew.
  Entry& e = entries_[index];
  e.running = false;
  auto& promise = h.promise();
  if (promise.error) {
    // Copy the exception out first, since destroying the coroutine also destroys the promise that
    // holds it.
    std::exception_ptr error = promise.error;
    h.destroy();
    e.handle = {};
    e.stopped = true;
    std::rethrow_exception(error);
  }
  if (h.done() || e.stopped) {
    h.destroy();
    e.handle = {};
    e.stopped = true;
    return;
  }
  e.suspendedFrame = frame;
  if (promise.wait == Routine::Wait::Seconds) e.resumeAt = now + promise.seconds;
}

bool Scheduler::due(const Entry& e, double now, std::uint64_t frame) const {
  // A wait never ends in the frame it began, so waitSeconds(0) begun in frame 7 resumes in frame 8
  // at the earliest.
  if (e.stopped || e.running || frame <= e.suspendedFrame) return false;
  const auto& p = e.handle.promise();
  switch (p.wait) {
    case Routine::Wait::Seconds:
      return now >= e.resumeAt;
    case Routine::Wait::NextFrame:
    case Routine::Wait::None:
      return true;
    case Routine::Wait::Until:
      return !p.until || p.until();
    case Routine::Wait::Routine:
      // An empty or already erased handle counts as finished, so such a wait ends on the next
      // frame's tick.
      return !isRunning(p.waitFor);
    case Routine::Wait::EndOfFrame:
      return false;
  }
  return false;
}

void Scheduler::tick(double now, std::uint64_t frame) {
  // Fixing the count leaves routines started during this pass for a later one.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (due(entries_[i], now, frame)) resume(i, now, frame);

  const std::size_t m = calls_.size();
  for (std::size_t i = 0; i < m; ++i) {
    Call& c = calls_[i];
    if (c.cancelled || now < c.at) continue;
    if (c.period < 0) {
      c.cancelled = true;
      auto fn = std::move(c.fn);
      fn();
    } else {
      // Advancing from the due time, not from now, avoids drift. With at 1.0 and period 0.5, a
      // tick at 2.2 fires once and sets 1.5; the next tick fires again. The minimum step keeps a
      // zero period moving forward.
      c.at += std::max(c.period, 1e-6f);
      auto fn = c.fn;  // the call may add calls and move the list
      fn();
    }
  }
  compact();
}

void Scheduler::endOfFrame(double now, std::uint64_t frame) {
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (e.stopped || e.running) continue;
    // No frame check here: a wait begun in this frame's tick ends in this same frame.
    if (e.handle.promise().wait == Routine::Wait::EndOfFrame) resume(i, now, frame);
  }
  compact();
}

void Scheduler::compact() {
  // Erasing during a resume would shift the index that the outer resume still uses.
  if (depth_ > 0) return;
  std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
  std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

Scheduler::Entry* Scheduler::find(std::uint64_t id) {
  for (auto& e : entries_)
    if (e.id == id) return &e;
  return nullptr;
}
const Scheduler::Entry* Scheduler::find(std::uint64_t id) const {
  for (auto& e : entries_)
    if (e.id == id) return &e;
  return nullptr;
}

void Scheduler::stop(RoutineHandle handle) {
  Entry* e = find(handle.id);
  if (!e || e->stopped) return;
  e->stopped = true;
  if (!e->running) {  // a running routine is destroyed once it suspends
    e->handle.destroy();
    e->handle = {};
  }
}

void Scheduler::stopAllOf(const Component& owner) {
  for (auto& e : entries_)
    if (e.owner == &owner && !e.stopped) stop(RoutineHandle{e.id});
}

bool Scheduler::isRunning(RoutineHandle handle) const {
  const Entry* e = find(handle.id);
  return e && !e->stopped;
}

std::size_t Scheduler::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

std::uint64_t Scheduler::invoke(Component& owner, std::function<void()> fn, double at,
                                float period) {
  calls_.push_back(Call{nextId_++, &owner, std::move(fn), at, period});
  return calls_.back().id;
}

void Scheduler::cancelInvokesOf(const Component& owner) {
  for (auto& c : calls_)
    if (c.owner == &owner) c.cancelled = true;
}

void Scheduler::forget(const Component& owner) {
  stopAllOf(owner);
  cancelInvokesOf(owner);
}

}  // namespace soak
