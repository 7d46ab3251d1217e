/*
 * Pins down the easing curves in three ways: sampled values, exact ends with time clamped to 0..1,
 * and names that lead back to their curve. The last two checks walk kAll, so a curve is covered by
 * them only if it is in that list.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace soak {
namespace {

constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InSine,      Ease::OutSine,    Ease::InOutSine,  Ease::InQuad,
    Ease::OutQuad,   Ease::InOutQuad,   Ease::InCubic,    Ease::OutCubic,   Ease::InOutCubic,
    Ease::InQuart,   Ease::OutQuart,    Ease::InOutQuart, Ease::InExpo,     Ease::OutExpo,
    Ease::InOutExpo, Ease::InBack,      Ease::OutBack,    Ease::InOutBack,  Ease::InBounce,
    Ease::OutBounce, Ease::InOutBounce, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic,
};

TEST(Ease, CurvesHaveTheirShape) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The values can be worked by hand: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and InOutQuad
  // at 0.75 is 1 - 2 * 0.25 * 0.25 = 0.875.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
      {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InOutSine, 0.25f, (1.0f - std::cos(0.25f * 3.14159265f)) / 2.0f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots past the end
      {Ease::InBack, 0.5f, -0.0876975f},  // pulls back before the start
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // the first landing
      {Ease::OutElastic, 0.5f, 1.015625f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-5f) << easeName(c.ease) << " at " << c.t;
}

TEST(Ease, EveryCurveHasExactEndsAndClampsTime) {
  for (Ease e : kAll) {
    // Compared exactly on purpose: the usual exponential formula gives 2^-10, about 0.001, at time
    // 0 and would fail here.
    EXPECT_EQ(evaluateEase(e, 0.0f), 0.0f) << easeName(e);
    EXPECT_EQ(evaluateEase(e, 1.0f), 1.0f) << easeName(e);
    EXPECT_EQ(evaluateEase(e, -0.5f), 0.0f) << easeName(e);
    EXPECT_EQ(evaluateEase(e, 2.0f), 1.0f) << easeName(e);
    // Continuous at the ends: no jump just inside them.
    EXPECT_NEAR(evaluateEase(e, 1e-4f), 0.0f, 0.01f) << easeName(e);
    EXPECT_NEAR(evaluateEase(e, 1.0f - 1e-4f), 1.0f, 0.01f) << easeName(e);
  }
}

TEST(Ease, NamesRoundTrip) {
  // This also shows that no two curves share a name, since one of them would come back as the
  // other.
  for (Ease e : kAll) EXPECT_EQ(easeFromName(easeName(e)), e);
  EXPECT_FALSE(easeFromName("outquad").has_value());
  EXPECT_FALSE(easeFromName("").has_value());
}

}  // namespace
}  // namespace soak
