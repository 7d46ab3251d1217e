#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/core/Object.h"

namespace soak {

TweenSystem::TweenSystem() {
  tweens_.reserve(128);
}

TweenSystem::~TweenSystem() = default;

Tween& TweenSystem::add(std::unique_ptr<Tween> tween) {
  Tween& ref = *tween;
  tweens_.push_back(std::move(tween));
  return ref;
}

void TweenSystem::frameTick(World& /*world*/, float dt) {
  // At time scale 0 tweens stand still, delays included.
  if (!(dt > 0) || ticking_) return;
  struct Guard {
    TweenSystem& s;
    ~Guard() { s.settle(); }
  } guard{*this};
  ticking_ = true;
  // Index loop over the count at the start: tweens made meanwhile are appended
  // and wait for the next frame; those killed meanwhile are skipped.
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) tweens_[i]->advance(dt);
}

void TweenSystem::settle() {
  ticking_ = false;
  std::erase_if(tweens_,
                [](const std::unique_ptr<Tween>& t) { return t->completed_ || t->killed_; });
}

int TweenSystem::killAllOf(const Object& target) {
  int count = 0;
  for (auto& t : tweens_)
    if (t->isActive() && t->target_.object() == &target) {
      t->kill();
      ++count;
    }
  return count;
}

void TweenSystem::killAll() {
  for (auto& t : tweens_) t->kill();
}

std::size_t TweenSystem::activeCount() const {
  auto active = [](const std::unique_ptr<Tween>& t) { return t->isActive(); };
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), active));
}

}  // namespace soak
