#include "app/WebVibration.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/sdk/SimulatedVibration.h"

namespace soak {
namespace {

TEST(WebVibrationTest, EveryCallIsRecordedAndBuzzesItsOwnPattern) {
  auto log = std::make_shared<SdkCallLog>();
  std::vector<std::vector<int>> buzzes;
  WebVibration v(std::make_unique<SimulatedVibration>(log),
                 [&](std::span<const int> p) { buzzes.emplace_back(p.begin(), p.end()); });
  v.init();
  v.pop();
  v.peek();
  v.nope();
  v.vibrate();

  std::vector<std::string> calls;
  for (const SdkCall& c : log->calls()) calls.push_back(c.call);
  EXPECT_EQ(calls, (std::vector<std::string>{"init", "pop", "peek", "nope", "vibrate"}));
  // init buzzes nothing; each other call buzzes once, the taps shortest, "no" as pulses.
  ASSERT_EQ(buzzes.size(), 4u);
  EXPECT_EQ(buzzes[0].size(), 1u);
  EXPECT_LT(buzzes[0][0], buzzes[1][0]);  // a pop is shorter than a peek
  EXPECT_LT(buzzes[1][0], buzzes[3][0]);  // and a peek than the full vibration
  EXPECT_GE(buzzes[2].size(), 3u);        // "no" is more than one pulse
  EXPECT_EQ(buzzes[2].size() % 2, 1u);    // and ends on a pulse, not a pause
}

TEST(WebVibrationTest, NoInnerServiceOrMotorIsNotAnError) {
  WebVibration silent(nullptr, nullptr);
  silent.init();
  silent.pop();
  silent.nope();
  int buzzed = 0;
  WebVibration motorOnly(nullptr, [&](std::span<const int>) { ++buzzed; });
  motorOnly.vibrate();
  EXPECT_EQ(buzzed, 1);
}

}  // namespace
}  // namespace soak
