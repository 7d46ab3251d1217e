#pragma once
// A review-flow stand-in that records every call under "review"; the simulator
// picks the error codes (0, none, unless set).

#include <memory>
#include <optional>

#include "platform/sdk/ReviewFlow.h"
#include "platform/sdk/SdkCallLog.h"
#include "platform/sdk/SdkEventQueue.h"

namespace soak {

/// Records review requests and answers them with the simulator's codes.
class SimulatedReviewFlow : public ReviewFlow {
 public:
  /// Records into `log`.
  explicit SimulatedReviewFlow(std::shared_ptr<SdkCallLog> log = std::make_shared<SdkCallLog>());

  void requestReview(std::function<void(int errorCode)> done) override;
  void launchReview(std::function<void(int errorCode)> done) override;
  void pump() override;

  /// The code later requests end with.
  void setRequestError(int errorCode) { requestError_ = errorCode; }
  /// The code later launches end with.
  void setLaunchError(int errorCode) { launchError_ = errorCode; }
  /// The next request alone ends with `errorCode`; later ones end with the standing code.
  void setNextRequestError(int errorCode) { nextRequestError_ = errorCode; }
  /// The next launch alone ends with `errorCode`.
  void setNextLaunchError(int errorCode) { nextLaunchError_ = errorCode; }
  /// The log the calls go to.
  SdkCallLog& log() { return *log_; }

 private:
  void answer(std::function<void(int)> done, int code);

  std::shared_ptr<SdkCallLog> log_;
  SdkEventQueue queue_;
  int requestError_ = 0;
  int launchError_ = 0;
  std::optional<int> nextRequestError_;
  std::optional<int> nextLaunchError_;
};

}  // namespace soak
