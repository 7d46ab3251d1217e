#pragma once
// A weak handle to a tween, for keeping a running tween in a field.

#include <memory>

#include "platform/tween/Tween.h"

namespace soak {

/// Refers to a tween without owning it. It tests as missing once the tween has
/// completed, been killed or lost its target; killing through it is then harmless.
class TweenHandle {
 public:
  /// An empty handle (tests as missing).
  TweenHandle() = default;
  /// A handle to `tween` (usually straight from a Tweens.h function).
  TweenHandle(Tween& tween) : link_(tween.link_) {}

  /// True while the tween runs (see Tween::isActive).
  bool isActive() const;
  explicit operator bool() const { return isActive(); }
  /// The tween while it is active, else null.
  Tween* get() const { return isActive() ? link_->tween : nullptr; }
  Tween* operator->() const { return get(); }
  /// Kills the tween if it still runs; the handle then tests as missing.
  void kill();
  /// Forgets the tween (does not kill it).
  void reset() { link_.reset(); }

 private:
  std::shared_ptr<detail::TweenLink> link_;
};

}  // namespace soak
