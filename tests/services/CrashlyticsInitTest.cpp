/*
 * Checks how the component added here answers start-up and paid ad impressions by reading back the
 * text log of the simulated SDK calls. Adding the component asks for the dependency check, the
 * next frame delivers the answer, and a good status starts the default app. A paid impression then
 * becomes one attribution record and two analytics events, whatever that status was. Reading the
 * log also empties it, so tests clear the start-up calls before counting what a report sends.
 */
#include "ServicesFixture.h"
#include "platform/core/Reflection.h"

namespace soak::testing {
namespace {

class CrashlyticsInitTest : public ServicesFixture {
 protected:
  // The component comes first, so its dependency check is logged ahead of the ads call. The frame
  // then pumps the SDKs, which delivers the check's answer and produces the last start-up calls.
  void start() {
    world->createObject("Crash").addComponent<CrashlyticsInit>();
    ads().initialise("key", {"b0000000000000b0", "c0000000000000c0", "d0000000000000d0"});
    frame();
  }
};

TEST_F(CrashlyticsInitTest, AvailableDependenciesStartTheService) {
  start();
  EXPECT_EQ(calls(), (std::vector<std::string>{"crash.checkDependencies()",
                                               "ads.initialise(key, b0000000000000b0, "
                                               "c0000000000000c0, d0000000000000d0)",
                                               "crash.setCollectionEnabled(true)",
                                               "crash.startDefaultApp()"}));
  EXPECT_TRUE(crash().collectionEnabled());
  EXPECT_TRUE(log::drain().empty());
}

TEST_F(CrashlyticsInitTest, AnotherStatusLogsOneErrorLineAndStartsNothing) {
  crash().setDependencyStatus(DependencyStatus::UnavailableMissing);
  start();
  // Kept in a variable because calls() empties the log and two checks need the same list.
  std::vector<std::string> c = calls();
  EXPECT_EQ(c.back(), "crash.setCollectionEnabled(true)");
  EXPECT_EQ(std::count(c.begin(), c.end(), "crash.startDefaultApp()"), 0);
  auto lines = log::drain();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "error: could not resolve all crash reporting dependencies: UnavailableMissing (2)");

  // Revenue is still reported.
  ads().reportPaid(AdFormat::Banner, 0.5, "NetA", "Main");
  frame();
  // Three calls: the attribution record and the two events. The start-up calls were already
  // drained above.
  EXPECT_EQ(calls().size(), 3u);
}

TEST_F(CrashlyticsInitTest, APaidBannerSendsTwoEventsAndOneRevenueRecord) {
  start();
  calls();
  ads().reportPaid(AdFormat::Banner, 0.0125, "NetA", "Main");
  frame();
  const std::string params =
      "ad_platform=applovin_max, ad_source=NetA, ad_unit_name=b0000000000000b0, "
      "ad_format=Banner, value=0.0125, currency=USD";
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "attribution.trackAdRevenue(applovin_max_sdk, 0.0125, USD, NetA, "
                         "b0000000000000b0, Main, ad_format=Banner)",
                         "crash.logEvent(ad_impression, " + params + ")",
                         "crash.logEvent(custom_ad_impression, " + params + ")"}));
}

TEST_F(CrashlyticsInitTest, EachKindOfImpressionHasItsFormatName) {
  start();
  const std::pair<AdFormat, std::string> cases[] = {{AdFormat::Interstitial, "Fullscreen"},
                                                    {AdFormat::Rewarded, "Rewarded Video"},
                                                    {AdFormat::Banner, "Banner"}};
  for (const auto& [format, name] : cases) {
    calls();
    ads().reportPaid(format, 1.0, "NetB", "P");
    frame();
    // Takes the raw records instead of calls(), because single arguments are compared here. The
    // attribution record carries the format as its last argument.
    auto c = sdks.log->drain();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].args.back(), "ad_format=" + name);
    EXPECT_EQ(c[1].args[4], "ad_format=" + name);  // after the event name and three others
    EXPECT_EQ(c[2].args[0], "custom_ad_impression");
  }
}

TEST_F(CrashlyticsInitTest, OneReporterPerRunAcrossScenes) {
  world->scenes().addScene(
      "A", [](World& w) { w.createObject("Crash").addComponent<CrashlyticsInit>(); });
  world->scenes().addScene(
      "B", [](World& w) { w.createObject("Crash").addComponent<CrashlyticsInit>(); });
  world->loadSceneNow("A");
  world->scenes().loadScene("B");
  frame();
  frame();
  // Throws away whatever both scene loads logged, so the count below covers the paid report alone.
  // A second live reporter would make it six.
  calls();
  ads().reportPaid(AdFormat::Rewarded, 0.2, "NetC", "TopUp");
  frame();
  EXPECT_EQ(calls().size(), 3u);  // reported once, from the scene that started the run

  // Once the reporter is gone, nothing is reported any more.
  world->destroy(CrashlyticsInit::instance->gameObject());
  // The destroy needs this frame to take effect before the next report is sent.
  frame();
  ads().reportPaid(AdFormat::Rewarded, 0.2, "NetC", "TopUp");
  frame();
  EXPECT_TRUE(calls().empty());
}

TEST_F(CrashlyticsInitTest, WithoutSdksNothingHappens) {
  // This world is never given an Sdks object, unlike the fixture's, so both the direct call and
  // the step run without one.
  World bare;
  auto& c = bare.createObject("Crash").addComponent<CrashlyticsInit>();
  PaidImpression info;
  c.OnImpressionTrackedEvent("u", info, "Banner");
  bare.step(0.25f);
  EXPECT_TRUE(log::drain().empty());
}

TEST_F(CrashlyticsInitTest, TheImpressionOperationIsReachableByName) {
  start();
  calls();
  TypeRegistry registry;
  registry.add<CrashlyticsInit>();
  Value result;
  // The five values are ad unit, revenue, network, placement and format. The attribution call logs
  // them in another order, with the unit after the network, and 0.25 is exact in binary so it
  // prints unchanged.
  ASSERT_TRUE(
      registry.call(*CrashlyticsInit::instance, "OnImpressionTrackedEvent",
                    {Value::of(std::string("u1")), Value::of(0.25f), Value::of(std::string("NetD")),
                     Value::of(std::string("Shop")), Value::of(std::string("Rewarded Video"))},
                    result));
  auto c = calls();
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0],
            "attribution.trackAdRevenue(applovin_max_sdk, 0.25, USD, NetD, u1, Shop, "
            "ad_format=Rewarded Video)");
}

}  // namespace
}  // namespace soak::testing
