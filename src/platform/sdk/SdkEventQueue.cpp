#include "platform/sdk/SdkEventQueue.h"

namespace soak {

void SdkEventQueue::post(std::function<void()> delivery) {
  pending_.push_back(std::move(delivery));
}

std::size_t SdkEventQueue::pump() {
  if (pumping_ || pending_.empty()) return 0;  // a handler that pumps again waits its turn
  pumping_ = true;
  running_.swap(pending_);
  std::size_t i = 0;
  try {
    for (; i < running_.size(); ++i) running_[i]();
  } catch (...) {
    // What has not run yet stays first in line.
    pending_.insert(pending_.begin(), std::make_move_iterator(running_.begin() + i + 1),
                    std::make_move_iterator(running_.end()));
    running_.clear();
    pumping_ = false;
    throw;
  }
  running_.clear();
  pumping_ = false;
  return i;
}

}  // namespace soak
