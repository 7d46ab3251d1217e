/*
 * Checks how WebPixelScale turns a display's pixel ratio into a drawing ratio and lowers it when
 * frames run long. Tests that feed frames call ratio() first, push intervals through feed(), then
 * call ratio() again to see the effect. The scale carries state from frame to frame, so the exact
 * number of settling and window frames decides when a step can fall.
 */
#include "app/WebPixelScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace soak {
namespace {

constexpr double kPeriod = 1.0 / 60;

/// Feeds `n` frames of `interval`; returns how many of them lowered the ratio.
int feed(WebPixelScale& s, int n, double interval) {
  int lowered = 0;
  for (int i = 0; i < n; ++i) lowered += s.frame(interval, kPeriod) ? 1 : 0;
  return lowered;
}

TEST(WebPixelScaleTest, TheRatioIsCappedAtTwoAndDisplaysBelowOneKeepTheirOwn) {
  struct Case {
    double dpr, want;
  };
  // Unusable ratios fall back to 1, and infinity counts as one of them: it is not clamped to 2.
  const Case cases[] = {{1, 1},   {1.5, 1.5}, {2, 2},   {2.625, 2},
                        {3, 2},   {4, 2},     {0.5, 0.5}, {0, 1},
                        {-2, 1},  {std::numeric_limits<double>::quiet_NaN(), 1},
                        {std::numeric_limits<double>::infinity(), 1}};
  WebPixelScale s;
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(s.ratio(c.dpr), c.want) << c.dpr;
}

TEST(WebPixelScaleTest, LongFramesLowerTheRatioStepByStepDownToOnePixelPerCssPixel) {
  WebPixelScale s;
  double ratio = s.ratio(3);
  ASSERT_EQ(ratio, 2);
  std::vector<double> seen;
  // The normal exit is a round that lowers nothing; the limit of ten keeps a scale that never
  // stops stepping from hanging the test.
  for (int round = 0; round < 10; ++round) {
    // The settling frames after a start or a change count for nothing.
    const int lowered = feed(s, WebPixelScale::kSettle + WebPixelScale::kWindow, 2.5 * kPeriod);
    if (lowered == 0) break;
    EXPECT_EQ(lowered, 1) << "one step per measured window";
    const double next = s.ratio(3);
    EXPECT_LT(next, ratio);
    seen.push_back(next);
    ratio = next;
  }
  ASSERT_FALSE(seen.empty());
  EXPECT_DOUBLE_EQ(seen.front(), 2 * WebPixelScale::kStep);
  EXPECT_DOUBLE_EQ(seen.back(), 1.0) << "the floor is one pixel per CSS pixel";
  EXPECT_EQ(feed(s, 500, 5 * kPeriod), 0) << "nothing left to give";
}

TEST(WebPixelScaleTest, FramesOnTimeOrAFixedScaleKeepTheRatio) {
  WebPixelScale onTime;
  onTime.ratio(2);
  EXPECT_EQ(feed(onTime, 1000, kPeriod), 0);
  EXPECT_EQ(feed(onTime, 1000, 1.2 * kPeriod), 0) << "a little late is not long";
  EXPECT_EQ(onTime.ratio(2), 2);

  WebPixelScale fixed(3, false);
  // With the default cap a display at 3 would get 2.
  EXPECT_EQ(fixed.ratio(3), 3) << "a cap of its own";
  EXPECT_EQ(feed(fixed, 1000, 4 * kPeriod), 0);
  EXPECT_EQ(fixed.ratio(3), 3);

  // A display at one pixel per CSS pixel has nothing to lower.
  WebPixelScale plain;
  plain.ratio(1);
  EXPECT_EQ(feed(plain, 1000, 4 * kPeriod), 0);
  EXPECT_EQ(plain.ratio(1), 1);
}

TEST(WebPixelScaleTest, ARestartForgetsTheFramesMeasuredSoFar) {
  WebPixelScale s;
  s.ratio(2);
  // One frame short of a full window, so a single further long frame would complete it if
  // restart() kept the count.
  feed(s, WebPixelScale::kSettle + WebPixelScale::kWindow - 1, 3 * kPeriod);
  s.restart();  // the page was hidden: those frames say nothing of the drawing
  // These frames are long too, but they fall in the new settling period and must not count towards
  // the on-time window that follows.
  EXPECT_EQ(feed(s, WebPixelScale::kSettle, 3 * kPeriod), 0);
  EXPECT_EQ(feed(s, WebPixelScale::kWindow - 1, kPeriod), 0);
  EXPECT_EQ(feed(s, 1, kPeriod), 0) << "a window of frames on time";
  EXPECT_EQ(s.ratio(2), 2);
}

}  // namespace
}  // namespace soak
