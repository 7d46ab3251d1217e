#include "platform/sdk/SimulatedReviewFlow.h"

namespace soak {

SimulatedReviewFlow::SimulatedReviewFlow(std::shared_ptr<SdkCallLog> log)
    : log_(log ? std::move(log) : std::make_shared<SdkCallLog>()) {}

void SimulatedReviewFlow::answer(std::function<void(int)> done, int code) {
  queue_.post([done = std::move(done), code] {
    if (done) done(code);
  });
}

void SimulatedReviewFlow::requestReview(std::function<void(int errorCode)> done) {
  log_->record("review", "requestReview");
  answer(std::move(done), requestError_);
}

void SimulatedReviewFlow::launchReview(std::function<void(int errorCode)> done) {
  log_->record("review", "launchReview");
  answer(std::move(done), launchError_);
}

void SimulatedReviewFlow::pump() {
  queue_.pump();
}

}  // namespace soak
