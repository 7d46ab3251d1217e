#pragma once
// A tween of any float, Vec2, Vec3 or colour through a getter and a setter.

#include <cmath>
#include <functional>
#include <stdexcept>
#include <utility>

#include "platform/core/Format.h"
#include "platform/core/MathTypes.h"
#include "platform/tween/Tween.h"

namespace soak {

namespace detail {
// a * (1 - p) + b * p rather than a + (b - a) * p: exact at both ends.
inline float blend(float a, float b, float p) {
  return a * (1.0f - p) + b * p;
}
inline Vec2 blend(const Vec2& a, const Vec2& b, float p) {
  return a * (1.0f - p) + b * p;
}
inline Vec3 blend(const Vec3& a, const Vec3& b, float p) {
  return a * (1.0f - p) + b * p;
}
inline Color blend(const Color& a, const Color& b, float p) {
  return {blend(a.r, b.r, p), blend(a.g, b.g, p), blend(a.b, b.b, p), blend(a.a, b.a, p)};
}

inline float offset(float a, float d) {
  return a + d;
}
inline Vec2 offset(const Vec2& a, const Vec2& d) {
  return a + d;
}
inline Vec3 offset(const Vec3& a, const Vec3& d) {
  return a + d;
}
inline Color offset(const Color& a, const Color& d) {
  return {a.r + d.r, a.g + d.g, a.b + d.b, a.a + d.a};
}

inline float span(float a, float b) {
  return std::fabs(b - a);
}
inline float span(const Vec2& a, const Vec2& b) {
  return glm::length(b - a);
}
inline float span(const Vec3& a, const Vec3& b) {
  return glm::length(b - a);
}
inline float span(const Color& a, const Color& b) {
  return std::sqrt((b.r - a.r) * (b.r - a.r) + (b.g - a.g) * (b.g - a.g) +
                   (b.b - a.b) * (b.b - a.b) + (b.a - a.a) * (b.a - a.a));
}
}  // namespace detail

/// Tweens a value of type T (float, Vec2, Vec3 or Color) from what `get` returns
/// when the tween starts to `end`, writing through `set` every frame. The value
/// is blended component by component; overshooting easings overshoot the value.
template <class T>
class ValueTween final : public Tween {
 public:
  /// Reads the value (once, when the tween starts).
  using Getter = std::function<T()>;
  /// Writes the value (every frame while the tween runs).
  using Setter = std::function<void(const T&)>;

  /// `target` only decides liveness: once it is destroyed the tween is killed.
  ValueTween(Ref<Object> target, Getter get, Setter set, const T& end, float duration)
      : Tween(std::move(target), duration), get_(std::move(get)), set_(std::move(set)), end_(end) {
    if (!get_ || !set_) format::throwInvalidArgument({"value tween needs a getter and a setter"});
  }

  /// The value read when the tween started.
  const T& startValue() const { return from_; }
  /// The value it moves to (the offset applied when relative).
  const T& endValue() const { return to_; }

 protected:
  void begin() override {
    from_ = get_();
    to_ = isRelative() ? detail::offset(from_, end_) : end_;
  }
  float distance() const override { return detail::span(from_, to_); }
  void apply(float progress, float /*time*/) override { set_(detail::blend(from_, to_, progress)); }

 private:
  Getter get_;
  Setter set_;
  T end_;
  T from_{};
  T to_{};
};

}  // namespace soak
