/*
 * Checks the link, then its tween, so empty or outdated handles do nothing.
 */
#include "platform/tween/TweenHandle.h"

namespace soak {

bool TweenHandle::isActive() const {
  return link_ && link_->tween && link_->tween->isActive();
}

void TweenHandle::kill() {
  if (link_ && link_->tween) link_->tween->kill();
}

}  // namespace soak
