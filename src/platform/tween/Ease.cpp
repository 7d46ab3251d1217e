/*
 * Turns a curve and a time progress into value progress, and maps curves to and from their text
 * names. evaluateEase settles both ends itself and passes only values strictly between 0 and 1 to
 * curve(), because some formulas miss the ends slightly. The three bounce curves share
 * outBounce(), mirrored or halved as needed. Both name lookups scan the same table, so a curve
 * needs a case in curve() and a row there.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>

#include "platform/core/Mathf.h"

namespace soak {

namespace {

// Sets the overshoot: at t = 0.5 InBack gives 2.70158 * 0.125 - 1.70158 * 0.25, about -0.088, so
// the value first moves away from its end.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// Gives a wave period of 0.3 in t. The shift of 10.75 makes the sine -1 at t = 1, which brings
// InElastic to 1 there.
constexpr float kElastic = 2.0f * mathf::kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * mathf::kPi / 4.5f;

// Four parabolas that meet at 1, the moments of impact. Since n = d * d, the first reaches 1 at t
// = 1/d; each later one is centred on its own dip, and its constant is the height of that dip,
// such as 0.75 at t = 1.5/d.
float outBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Called with t strictly inside (0, 1).
float curve(Ease ease, float t) {
  using std::cos, std::pow, std::sin;
  const float pi = mathf::kPi;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - cos(t * pi / 2.0f);
    case Ease::OutSine:
      return sin(t * pi / 2.0f);
    case Ease::InOutSine:
      return -(cos(pi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.0f - pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1.0f - pow(1.0f - t, 4.0f);
    case Ease::InOutQuart:
      return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
    case Ease::InExpo:
      // Tends to 2^-10, about 0.001, as t nears 0, so the exact 0 has to come from evaluateEase.
      return pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                      : (2.0f - pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InBack:
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return t < 0.5f ? (pow(2.0f * t, 2.0f) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
                      : (pow(2.0f * t - 2.0f, 2.0f) *
                             ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) +
                         2.0f) /
                            2.0f;
    case Ease::InBounce:
      return 1.0f - outBounce(1.0f - t);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      // Each half runs a full bounce at double speed and half height: t = 0.25 gives (1 -
      // outBounce(0.5)) / 2, about 0.117.
      return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
    case Ease::InElastic:
      return -pow(2.0f, 10.0f * t - 10.0f) * sin((t * 10.0f - 10.75f) * kElastic);
    case Ease::OutElastic:
      return pow(2.0f, -10.0f * t) * sin((t * 10.0f - 0.75f) * kElastic) + 1.0f;
    case Ease::InOutElastic:
      // Both halves give 0.5 at t = 0.5, where the sine is -1 and the power is 1, so the curve has
      // no jump there.
      return t < 0.5f
                 ? -(pow(2.0f, 20.0f * t - 10.0f) * sin((20.0f * t - 11.125f) * kElasticInOut)) /
                       2.0f
                 : (pow(2.0f, -20.0f * t + 10.0f) * sin((20.0f * t - 11.125f) * kElasticInOut)) /
                           2.0f +
                       1.0f;
  }
  // Reached only by a value outside the enumerators, which then acts as linear.
  return t;
}

struct Named {
  Ease ease;
  std::string_view name;
};

// Keep the size equal to the number of rows: a larger size would add rows of Linear with an empty
// name, and easeFromName would then accept an empty string.
constexpr std::array<Named, 25> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
}};

}  // namespace

float evaluateEase(Ease ease, float t) {
  // Exact ends, so that every tween lands exactly on its end value.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return curve(ease, t);
}

std::string_view easeName(Ease ease) {
  for (const auto& n : kNames)
    if (n.ease == ease) return n.name;
  return "Linear";
}

std::optional<Ease> easeFromName(std::string_view name) {
  for (const auto& n : kNames)
    if (n.name == name) return n.ease;
  return std::nullopt;
}

}  // namespace soak
