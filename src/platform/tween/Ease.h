#pragma once
// Easing curves: how a tween's progress through time maps to progress through its change.

#include <optional>
#include <string_view>

namespace soak {

/// An easing curve. Each maps time progress 0..1 to value progress, 0 at 0 and 1 at 1;
/// the back and elastic curves overshoot in between.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,
};

/// The easing every tween gets unless told otherwise: f(t) = 1 - (1 - t)^2.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Value progress for time progress `t`; `t` is clamped to 0..1 and the ends are exact.
float evaluateEase(Ease ease, float t);

/// The name of a curve as written in data files ("OutQuad").
std::string_view easeName(Ease ease);
/// The curve of that name (case-sensitive), or nothing for an unknown name.
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace soak
