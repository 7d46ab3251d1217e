/*
 * Tests the set of simulated SDKs as makeSimulatedSdks builds it, reached through the interfaces
 * in Sdks. The SDKs share one log, which keeps calls in order across them, and pumpAll delivers
 * the waiting completions of the set. Where a test has to choose an outcome, it casts an interface
 * to its simulated class and sets the code there before making the call.
 */
#include <gtest/gtest.h>

#include "platform/sdk/Sdks.h"
#include "platform/sdk/SimulatedAdMediation.h"
#include "platform/sdk/SimulatedCrashReporting.h"
#include "platform/sdk/SimulatedReviewFlow.h"

namespace soak {
namespace {

using Lines = std::vector<std::string>;

TEST(SimulatedSdks, AllRecordIntoOneLogUnderTheirNames) {
  Sdks sdks = makeSimulatedSdks();
  sdks.vibration->init();
  sdks.vibration->pop();
  sdks.vibration->peek();
  sdks.vibration->nope();
  sdks.vibration->vibrate();
  sdks.ads->loadBanner();
  sdks.attribution->trackEvent("q1w2e3");
  // The extra parameters at the end are logged as name=value, after the plain arguments.
  sdks.attribution->trackAdRevenue(
      {"mediation_sdk", 0.5, "USD", "NetA", "UNIT", "spot", {{"ad_format", "Banner"}}});
  sdks.crash->setCollectionEnabled(true);
  sdks.crash->startDefaultApp();
  // The number types stay apart in the log: the double 2.0 is written as 2.0, the integer 3 as 3.
  sdks.crash->logEvent("ad_impression",
                       {{"ad_source", "NetA"}, {"value", 0.5}, {"whole", 2.0}, {"level", 3}});
  // The completion may be null, and it does not appear among the logged arguments.
  sdks.review->requestReview(nullptr);

  const auto calls = sdks.log->drain();
  // Five vibration calls, one for ads, two for attribution, three for crash and one for review
  // make 12, so index 7 is trackAdRevenue.
  ASSERT_EQ(calls.size(), 12u);
  EXPECT_EQ(calls[0], (SdkCall{"vibration", "init", {}}));
  EXPECT_EQ(calls[7],
            (SdkCall{"attribution",
                     "trackAdRevenue",
                     {"mediation_sdk", "0.5", "USD", "NetA", "UNIT", "spot", "ad_format=Banner"}}));
  Lines text;
  for (const auto& c : calls) text.push_back(c.text());
  EXPECT_EQ(text, (Lines{
                      "vibration.init()",
                      "vibration.pop()",
                      "vibration.peek()",
                      "vibration.nope()",
                      "vibration.vibrate()",
                      "ads.loadBanner()",
                      "attribution.trackEvent(q1w2e3)",
                      "attribution.trackAdRevenue(mediation_sdk, 0.5, USD, NetA, UNIT, spot, "
                      "ad_format=Banner)",
                      "crash.setCollectionEnabled(true)",
                      "crash.startDefaultApp()",
                      "crash.logEvent(ad_impression, ad_source=NetA, value=0.5, whole=2.0, "
                      "level=3)",
                      "review.requestReview()",
                  }));
  EXPECT_TRUE(sdks.log->calls().empty());
}

TEST(SimulatedSdks, CompletionsArriveOnPumpWithTheSimulatorsCodes) {
  Sdks sdks = makeSimulatedSdks();
  // A static_cast is not checked at run time. It holds here because makeSimulatedSdks created the
  // objects.
  auto& crash = static_cast<SimulatedCrashReporting&>(*sdks.crash);
  auto& review = static_cast<SimulatedReviewFlow&>(*sdks.review);
  auto& ads = static_cast<SimulatedAdMediation&>(*sdks.ads);
  Lines heard;
  auto note = [&](std::string what) {
    // what is captured by value because the parameter ends when note returns; heard is captured by
    // reference and must outlive the pump.
    return [&heard, what](int code) { heard.push_back(what + " " + std::to_string(code)); };
  };

  sdks.crash->checkDependencies(
      [&](DependencyStatus s) { heard.push_back(std::string("deps ") + toString(s)); });
  // Affects the checks that follow. The first one keeps the status that held when it was made, so
  // the lines below show Available and then UnavailableMissing.
  crash.setDependencyStatus(DependencyStatus::UnavailableMissing);
  sdks.crash->checkDependencies(
      [&](DependencyStatus s) { heard.push_back(std::string("deps ") + toString(s)); });
  sdks.review->requestReview(note("request"));
  review.setLaunchError(3);
  sdks.review->launchReview(note("launch"));
  ads.initialised.add([&](const std::string&) { heard.push_back("ads ready"); });
  ads.reportInitialised();
  EXPECT_TRUE(heard.empty());

  sdks.pumpAll();
  // The order is by SDK, not by call: the ads event was reported last but is heard first, then
  // crash, then review.
  EXPECT_EQ(heard, (Lines{"ads ready", "deps Available", "deps UnavailableMissing", "request 0",
                          "launch 3"}));
  heard.clear();
  sdks.pumpAll();
  EXPECT_TRUE(heard.empty());
}

TEST(SimulatedSdks, AOneTimeReviewErrorEndsOnlyTheNextCall) {
  Sdks sdks = makeSimulatedSdks();
  auto& review = static_cast<SimulatedReviewFlow&>(*sdks.review);
  Lines heard;
  auto note = [&](std::string what) {
    return [&heard, what](int code) { heard.push_back(what + " " + std::to_string(code)); };
  };
  // The standing error is 2, and the one-time error 7 goes before it for a single call, giving 7
  // and then 2. No standing launch error is set, so after 9 the second launch reports 0.
  review.setRequestError(2);
  review.setNextRequestError(7);
  review.setNextLaunchError(9);
  sdks.review->requestReview(note("request"));
  sdks.review->requestReview(note("request"));
  sdks.review->launchReview(note("launch"));
  sdks.review->launchReview(note("launch"));
  sdks.pumpAll();
  EXPECT_EQ(heard, (Lines{"request 7", "request 2", "launch 9", "launch 0"}));
}

}  // namespace
}  // namespace soak
