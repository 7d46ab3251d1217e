#pragma once
// The review prompt: created once in the life of an installation, when a level
// at the configured number is completed. It asks the store's in-app review flow
// for a review and launches it; the store decides whether its rating dialog is
// actually shown. Any error ends the prompt silently.

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

namespace soak {

class ReviewFlow;

/// On the object made from the game controller's `reviewManager` template.
class RManager : public Component {
  SOAK_COMPONENT(RManager)

  /// Starts RequestReviews.
  void onStart() override;
  /// Requests a review flow, and launches it when the request succeeds.
  Routine RequestReviews();

  /// The store's review client; none until the request starts (the platform owns it).
  ReviewFlow* _reviewManager = nullptr;
  /// A review ticket from a successful request is held until its launch completes. The
  /// store keeps the ticket itself and launches the one it handed out last.
  bool _playReviewInfo = false;

  static void reflect(TypeBuilder<RManager>& t);

 private:
  /// The error codes the store answered with; none while an operation runs.
  std::optional<int> requestAnswer_;
  std::optional<int> launchAnswer_;
};

}  // namespace soak
