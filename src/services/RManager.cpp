#include "services/RManager.h"

#include "platform/core/World.h"
#include "platform/sdk/Sdks.h"

namespace soak {

void RManager::onStart() {
  startRoutine(RequestReviews());
}

Routine RManager::RequestReviews() {
  Sdks* sdks = world().service<Sdks>();
  _reviewManager = sdks ? sdks->review.get() : nullptr;
  if (!_reviewManager) co_return;

  // The completions reach this object through a weak handle: one that arrives
  // after the object has gone with its scene touches nothing.
  Ref<RManager> self(this);
  _reviewManager->requestReview([self](int errorCode) {
    if (self) self->requestAnswer_ = errorCode;
  });
  while (!requestAnswer_) co_await nextFrame();
  if (*requestAnswer_ != 0) co_return;

  _playReviewInfo = true;
  _reviewManager->launchReview([self](int errorCode) {
    if (self) self->launchAnswer_ = errorCode;
  });
  while (!launchAnswer_) co_await nextFrame();
  // Launched or not, the prompt is over.
  _playReviewInfo = false;
}

void RManager::reflect(TypeBuilder<RManager>& t) {
  t.field("_playReviewInfo", &RManager::_playReviewInfo, Access::Private);
}

}  // namespace soak
