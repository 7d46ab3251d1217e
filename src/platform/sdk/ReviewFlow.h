#pragma once
// The store's in-app review flow: request a review, then launch it. Both end
// with an error code (0 for none) delivered from pump().

#include <functional>

namespace soak {

/// Asks the store to show its rating dialog.
class ReviewFlow {
 public:
  virtual ~ReviewFlow() = default;
  /// Asks the store for a review flow; `done` hears the error code.
  virtual void requestReview(std::function<void(int errorCode)> done) = 0;
  /// Launches the flow obtained by the last successful request; `done` hears the error code.
  virtual void launchReview(std::function<void(int errorCode)> done) = 0;
  /// Delivers the completions that have happened since the last pump.
  virtual void pump() = 0;
};

}  // namespace soak
