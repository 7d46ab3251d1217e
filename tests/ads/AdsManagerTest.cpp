/*
 * Runs AdsManager against simulated SDKs. The fixture hands an Sdks bundle to a World, where the
 * manager finds it; a test then steers the ad SDK through ads(), delivers its events with pump(),
 * and checks both what the manager reports to its listeners and the text log of calls the SDK
 * received. Reading that log empties it, so a calls() check covers just what happened since the
 * previous read.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ads/AdsManager.h"
#include "platform/core/World.h"
#include "platform/sdk/Sdks.h"
#include "platform/sdk/SimulatedAdMediation.h"

namespace soak {
namespace {

class AdsManagerTest : public ::testing::Test {
 protected:
  AdsManagerTest() : sdks(makeSimulatedSdks()) {
    world = std::make_unique<World>();
    world->provide<Sdks>(&sdks);
  }
  // The world was given a plain pointer to sdks, so it has to go first. Reverse destruction of the
  // members gives the same order as long as world stays declared after sdks.
  ~AdsManagerTest() override { world.reset(); }

  // The cast is unchecked and relies on sdks coming from makeSimulatedSdks().
  SimulatedAdMediation& ads() { return static_cast<SimulatedAdMediation&>(*sdks.ads); }
  AdsManager& create() { return world->createObject("Ads").addComponent<AdsManager>(); }
  void initialize(AdsManager& m) {
    // The lists are the rewarded, banner and interstitial units, in that order, then the debug
    // flag. Of the two banner units, just the first shows up in the logged initialise call.
    m.Initialize("app-key", {"r000000000000001"}, {"b000000000000001", "b000000000000002"},
                 {"i000000000000001"}, false);
  }
  /// Delivers the SDK's events, as the main loop does once a frame.
  void pump() { sdks.pumpAll(); }
  std::vector<std::string> calls() { return sdks.log->drainText(); }

  Sdks sdks;
  std::unique_ptr<World> world;
};

TEST_F(AdsManagerTest, StartsTheSdkOnceAndKeepsAdsLoading) {
  auto& m = create();
  std::vector<std::string> ready;
  m.OnSdkInitialized.add([&](const std::string& c) { ready.push_back(c); });
  initialize(m);
  m.Initialize("other", {}, {}, {}, true);  // a second start is ignored
  EXPECT_EQ(calls(), (std::vector<std::string>{"ads.initialise(app-key, b000000000000001, "
                                               "i000000000000001, r000000000000001)"}));
  // The ignored second call passed true, so its arguments were not stored either.
  EXPECT_FALSE(m.debug);

  // Nothing is asked of the SDK before it is ready.
  ads().setInterstitialReady(true);
  ads().setRewardedAvailable(true);
  m.LoadBanner();
  m.ShowBanner();
  m.ShowInterstitial("x");
  m.ShowRewardedVideo("y");
  // The simulated SDK already has both ads ready, so these false answers come from the manager
  // still waiting for initialisation.
  EXPECT_FALSE(m.IsInterstitialReady());
  EXPECT_FALSE(m.IsRewardedVideoAvailable());
  EXPECT_TRUE(calls().empty());

  ads().reportInitialised();
  pump();
  EXPECT_TRUE(m.sdkInitialized);
  EXPECT_EQ(ready, std::vector<std::string>{"simulated"});
  // Becoming ready requests both full-screen kinds. The earlier LoadBanner and ShowBanner calls
  // were dropped, not queued: no banner call appears here.
  EXPECT_EQ(calls(), (std::vector<std::string>{"ads.loadInterstitial()", "ads.loadRewarded()"}));
  EXPECT_TRUE(m.IsInterstitialReady());
  EXPECT_TRUE(m.IsRewardedVideoAvailable());
  m.LoadBanner();
  m.ShowBanner();
  EXPECT_TRUE(ads().bannerVisible());
}

TEST_F(AdsManagerTest, ForwardsTheSdkEventsAndReloadsWhatWasUsed) {
  auto& m = create();
  std::vector<std::string> seen;
  m.OnAdLoaded.add([&](const std::string& u) { seen.push_back("loaded " + u); });
  m.OnInterstitialShown.add([&](const std::string& u) { seen.push_back("shown " + u); });
  m.OnInterstitialDismissed.add([&](const std::string& u) { seen.push_back("dismissed " + u); });
  std::vector<RewardedResult> results;
  m.SetRewardedResultCallback([&](RewardedResult r) { results.push_back(r); });
  initialize(m);
  ads().reportInitialised();
  pump();
  // Throws away the start-up calls so that the exact list checked below starts empty.
  calls();

  ads().reportBannerLoaded();
  ads().setInterstitialReady(true);
  m.ShowInterstitial("LevelChange");
  pump();
  EXPECT_EQ(ads().lastPlacement(), "LevelChange");
  ads().dismissInterstitial();
  pump();
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded b000000000000001", "shown i000000000000001",
                                            "dismissed i000000000000001"}));
  // One show is followed by exactly one reload.
  EXPECT_EQ(calls(), (std::vector<std::string>{"ads.showInterstitial(LevelChange)",
                                               "ads.loadInterstitial()"}));

  // A failed show asks for the next one too.
  ads().setInterstitialReady(false);
  m.ShowInterstitial("LevelChange");
  pump();
  EXPECT_EQ(calls().back(), "ads.loadInterstitial()");

  ads().setRewardedAvailable(true);
  m.ShowRewardedVideo("GolfCar");
  ads().finishRewarded(RewardedResult::Skipped);
  pump();
  // A skipped video still reaches the callback, once, with its own result.
  EXPECT_EQ(results, std::vector<RewardedResult>{RewardedResult::Skipped});
  EXPECT_EQ(calls().back(), "ads.loadRewarded()");
}

TEST_F(AdsManagerTest, WithoutAnSdkNothingIsShownOrReady) {
  // This world has no Sdks provided, unlike the fixture's.
  World bare;
  auto& m = bare.createObject("Ads").addComponent<AdsManager>();
  initialize(m);
  m.LoadBanner();
  m.ShowInterstitial("x");
  m.ShowRewardedVideo("y");
  // The request is recorded even though there is no SDK to pass it to.
  EXPECT_TRUE(m.initializeRequested);
  EXPECT_FALSE(m.IsInterstitialReady());
  EXPECT_FALSE(m.IsRewardedVideoAvailable());
}

TEST_F(AdsManagerTest, OneManagerPerRunAndCopiesTakeNoSubscriptions) {
  auto& m = create();
  initialize(m);
  EXPECT_EQ(AdsManager::instance.get(), &m);
  EXPECT_TRUE(world->survivesLoads(m.gameObject()));

  // A second one removes itself only, not the object it sits on.
  GameObject& other = world->createObject("Canvas");
  other.addComponent<AdsManager>();
  GameObject& copy = world->instantiate(m.gameObject());
  // One step is enough for both extra managers to be gone.
  world->step(0.25f);
  EXPECT_EQ(other.getComponent<AdsManager>(), nullptr);
  EXPECT_EQ(copy.getComponent<AdsManager>(), nullptr);
  EXPECT_TRUE(other.activeSelf());
  EXPECT_EQ(AdsManager::instance.get(), &m);

  // The removed copy did not take the first one's subscriptions with it.
  bool loaded = false;
  m.OnAdLoaded.add([&](const std::string&) { loaded = true; });
  ads().reportBannerLoaded();
  pump();
  EXPECT_TRUE(loaded);

  // Gone, it leaves nothing subscribed to the SDK.
  world->destroy(m.gameObject());
  world->step(0.25f);
  EXPECT_FALSE(AdsManager::instance);
  // A handler left here could be called on a destroyed manager at the next pump.
  EXPECT_EQ(ads().initialised.size(), 0u);
  EXPECT_EQ(ads().bannerLoaded.size(), 0u);
  EXPECT_EQ(ads().rewardedResult.size(), 0u);
}

}  // namespace
}  // namespace soak
