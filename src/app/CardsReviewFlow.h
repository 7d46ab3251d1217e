#pragma once
// The store's review flow for people at the desktop or in a browser: launching
// it shows a small rating card; the launch completes when the player closes it.

#include <functional>
#include <memory>
#include <vector>

#include "platform/sdk/ReviewFlow.h"

namespace soak {

/// Wraps the review flow the game was given: requests go straight through, a launch waits for the
/// rating card to close and then goes through.
class CardsReviewFlow : public ReviewFlow {
 public:
  /// Passes calls on to `inner` (the simulated store).
  explicit CardsReviewFlow(std::unique_ptr<ReviewFlow> inner);

  void requestReview(std::function<void(int errorCode)> done) override;
  /// Shows the rating card; the launch reaches the store when the card closes.
  void launchReview(std::function<void(int errorCode)> done) override;
  void pump() override;

  /// A launch is waiting for the card to close.
  bool cardWanted() const { return !waiting_.empty(); }
  /// The player closed the card (after rating or not): the waiting launches go through.
  void cardClosed();

 private:
  std::unique_ptr<ReviewFlow> inner_;
  std::vector<std::function<void(int)>> waiting_;  // launches waiting for the card
};

}  // namespace soak
