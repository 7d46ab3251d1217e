/*
 * Logs each review call and queues its answer, which waits for pump() to reach the callback. The
 * error code is settled when the call is made, not when the answer is delivered.
 */
#include "platform/sdk/SimulatedReviewFlow.h"

namespace soak {

namespace {

/// The one-time code when one is set (using it up), else the standing one.
int takeCode(std::optional<int>& once, int standing) {
  // With a standing code of 0 and a one-time code of 5, two calls in a row get 5, then 0.
  const int code = once.value_or(standing);
  once.reset();
  return code;
}

}  // namespace

SimulatedReviewFlow::SimulatedReviewFlow(std::shared_ptr<SdkCallLog> log)
    : log_(log ? std::move(log) : std::make_shared<SdkCallLog>()) {}

void SimulatedReviewFlow::answer(std::function<void(int)> done, int code) {
  queue_.post([done = std::move(done), code] {
    if (done) done(code);
  });
}

void SimulatedReviewFlow::requestReview(std::function<void(int errorCode)> done) {
  log_->record("review", "requestReview");
  answer(std::move(done), takeCode(nextRequestError_, requestError_));
}

void SimulatedReviewFlow::launchReview(std::function<void(int errorCode)> done) {
  log_->record("review", "launchReview");
  answer(std::move(done), takeCode(nextLaunchError_, launchError_));
}

void SimulatedReviewFlow::pump() {
  queue_.pump();
}

}  // namespace soak
