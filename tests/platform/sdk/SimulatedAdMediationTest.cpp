/*
 * Checks the simulated ad SDK from both sides: the calls a game makes and the controls by which a
 * simulator decides what happens. The fixture turns each event into a line of text, and pumped
 * returns the lines that one pump delivers. Results are queued when a call or control happens and
 * reach the handlers on the next pump, so state such as rewardedOnScreen changes earlier than the
 * matching event is heard.
 */
#include "platform/sdk/SimulatedAdMediation.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace soak {
namespace {

// Every event of the SDK as one line of text, in the order heard.
class SimulatedAdMediationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ads_.initialised.add([this](const std::string& c) { heard_.push_back("initialised " + c); });
    ads_.bannerLoaded.add([this](const std::string& u) { heard_.push_back("bannerLoaded " + u); });
    ads_.interstitialShown.add(
        [this](const std::string& u) { heard_.push_back("interstitialShown " + u); });
    ads_.interstitialDismissed.add(
        [this](const std::string& u) { heard_.push_back("interstitialDismissed " + u); });
    ads_.interstitialFailed.add(
        [this](const std::string& u) { heard_.push_back("interstitialFailed " + u); });
    ads_.rewardedResult.add(
        [this](RewardedResult r) { heard_.push_back(std::string("rewarded ") + toString(r)); });
    ads_.paid.add([this](const PaidImpression& p) {
      heard_.push_back(std::string("paid ") + toString(p.format) + " " + std::to_string(p.revenue) +
                       " " + p.network + " " + p.unit + " " + p.placement);
    });
    // The order of the ids decides their use: banner, interstitial, rewarded. Later lines show
    // BANNER, INTER and REWARD accordingly.
    ads_.initialise("key", {"BANNER", "INTER", "REWARD"});
    // Drops the record of initialise, so that a test can expect an empty log.
    ads_.log().drain();
  }
  std::vector<std::string> pumped() {
    // Clearing first means the result holds the events of this pump alone. A test that wants to
    // know whether something arrived early must look at heard_ before calling this.
    heard_.clear();
    ads_.pump();
    return heard_;
  }
  using Lines = std::vector<std::string>;

  SimulatedAdMediation ads_;
  std::vector<std::string> heard_;
};

TEST_F(SimulatedAdMediationTest, EventsArriveOnlyWhenPumped) {
  ads_.reportInitialised();
  ads_.reportBannerLoaded();
  ads_.setRewardedAvailable(true);
  ads_.showRewarded("bonus");
  ads_.finishRewarded(RewardedResult::Finished);
  EXPECT_TRUE(heard_.empty());
  EXPECT_EQ(pumped(), (Lines{"initialised simulated", "bannerLoaded BANNER", "rewarded Finished"}));
  // Each event is delivered once; a second pump finds nothing.
  EXPECT_EQ(pumped(), Lines{});
}

TEST_F(SimulatedAdMediationTest, EveryCallOfTheGameIsRecorded) {
  // A separate instance, because the fixture's one has already been initialised and its log
  // drained.
  SimulatedAdMediation ads;
  ads.initialise("app-key", {"b1", "i1", "r1"});
  ads.loadBanner();
  ads.showBanner();
  ads.hideBanner();
  ads.loadInterstitial();
  // Queries are recorded too, not just calls that change something.
  ads.isInterstitialReady();
  ads.showInterstitial("level-end");
  ads.loadRewarded();
  ads.isRewardedAvailable();
  // No video is available yet, but the call is recorded all the same.
  ads.showRewarded("shop");
  ads.setRewardedAvailable(true);  // simulator controls are not recorded
  ads.reportInitialised();
  EXPECT_EQ(ads.log().drainText(), (Lines{
                                       "ads.initialise(app-key, b1, i1, r1)",
                                       "ads.loadBanner()",
                                       "ads.showBanner()",
                                       "ads.hideBanner()",
                                       "ads.loadInterstitial()",
                                       "ads.isInterstitialReady()",
                                       "ads.showInterstitial(level-end)",
                                       "ads.loadRewarded()",
                                       "ads.isRewardedAvailable()",
                                       "ads.showRewarded(shop)",
                                   }));
}

TEST_F(SimulatedAdMediationTest, ARewardedVideoStaysOnScreenUntilTheSimulatorEndsIt) {
  EXPECT_FALSE(ads_.isRewardedAvailable());
  ads_.setRewardedAvailable(true);
  EXPECT_TRUE(ads_.isRewardedAvailable());
  ads_.showRewarded("double");
  EXPECT_TRUE(ads_.rewardedOnScreen());
  EXPECT_EQ(ads_.lastPlacement(), "double");
  // No result is queued while the video is still on screen.
  EXPECT_EQ(pumped(), Lines{});

  // The second request gets its own Failed result and leaves the first video running.
  ads_.showRewarded("again");  // one at a time
  EXPECT_EQ(pumped(), Lines{"rewarded Failed"});
  EXPECT_TRUE(ads_.rewardedOnScreen());

  ads_.finishRewarded(RewardedResult::Skipped);
  EXPECT_FALSE(ads_.rewardedOnScreen());
  EXPECT_EQ(pumped(), Lines{"rewarded Skipped"});
}

TEST_F(SimulatedAdMediationTest, EndingAnAdThatIsNotOnScreenIsAnError) {
  EXPECT_THROW(ads_.finishRewarded(RewardedResult::Finished), std::logic_error);
  EXPECT_THROW(ads_.dismissInterstitial(), std::logic_error);
  ads_.setRewardedAvailable(true);
  ads_.showRewarded("p");
  ads_.finishRewarded(RewardedResult::Finished);
  // Finishing took the video off the screen, so a second finish throws. The next line shows that
  // the calls that threw queued no event.
  EXPECT_THROW(ads_.finishRewarded(RewardedResult::Finished), std::logic_error);
  EXPECT_EQ(pumped(), Lines{"rewarded Finished"});
}

TEST_F(SimulatedAdMediationTest, WithoutAVideoTheResultIsFailed) {
  ads_.showRewarded("refill");
  EXPECT_FALSE(ads_.rewardedOnScreen());
  // A refused request still gets an answer, so a game waiting for a result is not left hanging.
  EXPECT_EQ(pumped(), Lines{"rewarded Failed"});
}

TEST_F(SimulatedAdMediationTest, AnAutomaticResultEndsEachVideoAtOnce) {
  ads_.setRewardedAvailable(true);
  ads_.setAutoResult(RewardedResult::Finished);
  ads_.showRewarded("a");
  EXPECT_FALSE(ads_.rewardedOnScreen());
  // The result is fixed when a video is shown, not when the queue is pumped: "a" stays Finished
  // although the setting changes before the pump.
  ads_.setAutoResult(RewardedResult::Skipped);
  ads_.showRewarded("b");
  EXPECT_EQ(heard_, Lines{}) << "still only on pump";
  EXPECT_EQ(pumped(), (Lines{"rewarded Finished", "rewarded Skipped"}));

  // Without an automatic result, videos wait for finishRewarded again. Availability was set once
  // at the top and showing videos has not used it up.
  ads_.setAutoResult(std::nullopt);
  ads_.showRewarded("c");
  EXPECT_TRUE(ads_.rewardedOnScreen());
  EXPECT_EQ(pumped(), Lines{});
}

TEST_F(SimulatedAdMediationTest, InterstitialsShowWhenReadyAndEndWhenDismissed) {
  ads_.showInterstitial("level-end");
  // Interstitial events carry the unit id, not the placement passed to showInterstitial.
  EXPECT_EQ(pumped(), Lines{"interstitialFailed INTER"});
  EXPECT_FALSE(ads_.interstitialOnScreen());

  ads_.setInterstitialReady(true);
  ads_.showInterstitial("level-end");
  EXPECT_TRUE(ads_.interstitialOnScreen());
  // Makes a video available, so that the interstitial on screen is what causes the refusal.
  ads_.setRewardedAvailable(true);
  ads_.showRewarded("blocked");  // nothing over an interstitial
  ads_.showInterstitial("twice");
  EXPECT_EQ(pumped(),
            (Lines{"interstitialShown INTER", "rewarded Failed", "interstitialFailed INTER"}));

  ads_.dismissInterstitial();
  EXPECT_FALSE(ads_.interstitialOnScreen());
  EXPECT_EQ(pumped(), Lines{"interstitialDismissed INTER"});
  EXPECT_TRUE(ads_.isInterstitialReady()) << "readiness stays with the simulator";
}

TEST_F(SimulatedAdMediationTest, PaidImpressionsCarryTheirUnitAndRevenue) {
  // This form takes no unit and fills in the one initialised for the format: Banner gives BANNER,
  // Rewarded gives REWARD. A complete PaidImpression, as in the third report, keeps its own unit,
  // here OTHER. The revenue shows six decimals because std::to_string formats it, so 0.25 reads
  // 0.250000.
  ads_.reportPaid(AdFormat::Banner, 0.25, "NetA", "banner-spot");
  ads_.reportPaid(AdFormat::Rewarded, 1.5, "NetB", "reward-spot");
  ads_.reportPaid({AdFormat::Interstitial, 0.125, "NetC", "OTHER", "p"});
  EXPECT_EQ(pumped(), (Lines{
                          "paid Banner 0.250000 NetA BANNER banner-spot",
                          "paid Rewarded 1.500000 NetB REWARD reward-spot",
                          "paid Interstitial 0.125000 NetC OTHER p",
                      }));
  EXPECT_TRUE(ads_.log().calls().empty()) << "reports are not calls of the game";
}

}  // namespace
}  // namespace soak
