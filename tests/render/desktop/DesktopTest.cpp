#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/DesktopSynth.h"
#include "app/DesktopVibration.h"
#include "platform/sdk/SimulatedVibration.h"

namespace soak {
namespace {

TEST(DesktopSynthTest, EveryClipOfTheSoundListHasASoundOfItsOwn) {
  std::vector<std::vector<std::int16_t>> made;
  for (std::string_view name : synthesisedNames()) {
    SynthSound s = synthesise(name);
    ASSERT_GT(s.samples.size(), static_cast<std::size_t>(SynthSound::kRate / 50)) << name;
    EXPECT_LT(s.samples.size(), static_cast<std::size_t>(SynthSound::kRate)) << name;
    int peak = 0;
    for (std::int16_t v : s.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 3000) << name;  // audible
    for (const auto& other : made) EXPECT_NE(other, s.samples) << name;
    made.push_back(s.samples);
  }
  // Any other name still sounds, the same every time.
  EXPECT_FALSE(synthesise("SomethingNew").samples.empty());
  EXPECT_EQ(synthesise("SomethingNew").samples, synthesise("SomethingNew").samples);
}

TEST(DesktopVibrationTest, ABuzzShakesThePictureForAMoment) {
  auto log = std::make_shared<SdkCallLog>();
  DesktopVibration v(std::make_unique<SimulatedVibration>(log));
  EXPECT_EQ(v.offset(1), Vec2(0, 0));
  v.pop();
  v.advance(0.01);
  EXPECT_GT(glm::length(v.offset(1)), 0.1f);
  v.advance(1.0);
  EXPECT_EQ(v.offset(1), Vec2(0, 0));
  // A strong buzz is not cut short by a light one.
  v.vibrate();
  v.peek();
  EXPECT_NEAR(v.remaining(), 0.35, 1e-9);
  ASSERT_EQ(log->calls().size(), 3u);  // the calls still reach the service
  EXPECT_EQ(log->calls()[0].call, "pop");
}

}  // namespace
}  // namespace soak
