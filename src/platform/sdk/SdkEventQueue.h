#pragma once
// Events an SDK stand-in has to deliver. Nothing is delivered inside the call
// that caused it: the main loop pumps the queue, as real SDKs hand their events
// to the main thread.

#include <cstddef>
#include <functional>
#include <vector>

namespace soak {

/// Deferred deliveries, run in order by pump().
class SdkEventQueue {
 public:
  /// Queues a delivery.
  void post(std::function<void()> delivery);
  /// Runs the deliveries queued before this call; those queued while it runs
  /// wait for the next pump. Gives how many ran.
  std::size_t pump();
  /// How many deliveries wait.
  std::size_t pending() const { return pending_.size(); }

 private:
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> running_;
  bool pumping_ = false;
};

}  // namespace soak
