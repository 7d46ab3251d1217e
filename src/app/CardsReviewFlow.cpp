/*
 * Holds review launches in a queue until the rating card closes, then passes them to the wrapped
 * flow.
 */
#include "app/CardsReviewFlow.h"

namespace soak {

CardsReviewFlow::CardsReviewFlow(std::unique_ptr<ReviewFlow> inner) : inner_(std::move(inner)) {}

void CardsReviewFlow::requestReview(std::function<void(int)> done) {
  if (inner_) inner_->requestReview(std::move(done));
}

void CardsReviewFlow::launchReview(std::function<void(int)> done) {
  waiting_.push_back(std::move(done));
}

void CardsReviewFlow::cardClosed() {
  // Emptied before the loop, so a launch made from inside a callback waits for the next card.
  std::vector<std::function<void(int)>> launches = std::move(waiting_);
  waiting_.clear();
  for (auto& done : launches)
    if (inner_) inner_->launchReview(std::move(done));
}

void CardsReviewFlow::pump() {
  if (inner_) inner_->pump();
}

}  // namespace soak
