#include <gtest/gtest.h>

#include "app/CardsAdNetwork.h"
#include "app/CardsOverlay.h"
#include "app/CardsReviewFlow.h"
#include "platform/sdk/SimulatedAdMediation.h"
#include "platform/sdk/SimulatedReviewFlow.h"
#include "render/UiPainter.h"

namespace soak {
namespace {

constexpr int kW = 540, kH = 960;

Vec2 centre(const Rect& r) {
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

class CardsTest : public ::testing::Test {
 protected:
  CardsTest() {
    ads.setInterstitialReady(true);
    ads.setRewardedAvailable(true);
    ads.interstitialDismissed.add([this](const std::string&) { ++dismissed; });
    ads.rewardedResult.add([this](RewardedResult r) { results.push_back(r); });
  }
  void tap(Vec2 p) {
    cards.pointerDown(p, kW, kH);
    cards.pointerUp(p, kW, kH);
  }
  // Steps of 0.1 are summed in floating point, so the time run can overshoot by a step: ten of
  // them add up to just under 1.0, and `run(1.0)` makes eleven updates.
  void run(double seconds) {
    for (double t = 0; t < seconds; t += 0.1) cards.update(0.1);
  }

  // Declaration order matters here: `ads` and `review` are built from `log`, and `cards` from the
  // addresses of both.
  std::shared_ptr<SdkCallLog> log = std::make_shared<SdkCallLog>();
  SimulatedAdMediation ads{log};
  CardsReviewFlow review{std::make_unique<SimulatedReviewFlow>(log)};
  CardsOverlay cards{&ads, &review};
  const CardLayout layout = CardsOverlay::layout(kW, kH);
  int dismissed = 0;
  std::vector<RewardedResult> results;
};

TEST_F(CardsTest, AnInterstitialClosesOnlyOnceItsCloseButtonShows) {
  ads.showInterstitial("level_end");
  cards.update(0.1);
  EXPECT_EQ(cards.kind(), CardKind::Interstitial);
  tap(centre(layout.close));  // too early: the button is not there yet
  run(1.0);
  // Still on screen after a further second, so the early tap was dropped rather than remembered
  // until the button appeared.
  EXPECT_TRUE(ads.interstitialOnScreen());
  run(CardsOverlay::kCloseDelay);
  EXPECT_TRUE(cards.closeEnabled());
  tap(centre(layout.close));
  EXPECT_FALSE(ads.interstitialOnScreen());
  EXPECT_FALSE(cards.active());
  ads.pump();
  EXPECT_EQ(dismissed, 1);
}

TEST_F(CardsTest, ARewardedVideoIsSkippedOrWatchedToTheEnd) {
  ads.showRewarded("gems");
  cards.update(0.1);
  ASSERT_EQ(cards.kind(), CardKind::Rewarded);
  // The update that opens the card takes nothing off the countdown.
  EXPECT_NEAR(cards.countdown(), CardsOverlay::kRewardedLength, 1e-9);
  tap(centre(layout.skip));
  // Shown again with no pump in between: both results are delivered by the single pump below and
  // must arrive in the order they happened.
  ads.showRewarded("gems");
  cards.update(0.1);
  run(CardsOverlay::kRewardedLength + 0.2);
  EXPECT_FALSE(cards.active());
  ads.pump();
  EXPECT_EQ(results,
            (std::vector<RewardedResult>{RewardedResult::Skipped, RewardedResult::Finished}));
}

TEST_F(CardsTest, APressThatSlidesOffAButtonDoesNothing) {
  ads.showRewarded("gems");
  cards.update(0.1);
  EXPECT_TRUE(cards.pointerDown(centre(layout.skip), kW, kH));
  // The release point decides: the press was on the skip button, but (5, 5) is off it.
  cards.pointerUp({5, 5}, kW, kH);
  EXPECT_TRUE(ads.rewardedOnScreen());
  // Anywhere on the card the pointer is the card's, not the game's.
  EXPECT_TRUE(cards.pointerDown({5, 5}, kW, kH));
}

TEST_F(CardsTest, TheRatingCardHoldsTheLaunchUntilItCloses) {
  int code = -1;
  review.launchReview([&](int c) { code = c; });
  cards.update(0.1);
  ASSERT_EQ(cards.kind(), CardKind::Review);
  review.pump();
  EXPECT_EQ(code, -1);  // nothing reached the store yet
  tap(centre(layout.stars[3]));
  // Stars are indexed from zero, so `stars[3]` is a rating of 4.
  EXPECT_EQ(cards.rating(), 4);
  review.pump();
  EXPECT_EQ(code, 0);
  run(CardsOverlay::kRatedPause + 0.2);
  EXPECT_FALSE(cards.active());
  // "Not now" also lets the launch through.
  review.launchReview([&](int c) { code = c + 10; });
  cards.update(0.1);
  tap(centre(layout.notNow));
  review.pump();
  EXPECT_EQ(code, 10);
  int launches = 0;
  // Adds one per matching call; a total of 2 shows that each held launch reached the store exactly
  // once.
  for (const SdkCall& c : log->calls()) launches += c.call == "launchReview";
  EXPECT_EQ(launches, 2);
}

TEST_F(CardsTest, CardsAndTheBannerDrawOnlyWhenShown) {
  Geometry<UiVertex> g;
  UiPainter p(g);
  cards.draw(p, kW, kH, 0);
  EXPECT_TRUE(g.empty());
  ads.showBanner();
  cards.draw(p, kW, kH, 0);
  EXPECT_FALSE(g.empty());
}

// Touching edges count as inside, which the banner needs because its lower edge lies exactly on
// the safe area's.
bool inside(const Rect& r, const Rect& area) {
  return r.x >= area.x && r.y >= area.y && r.xMax() <= area.xMax() && r.yMax() <= area.yMax();
}

// A phone with a notch of 141 pixels and a home bar of 102 (3x pixels): a finger can reach
// every button and the banner sits above the home bar, where the panels make room for it.
TEST_F(CardsTest, ButtonsAndTheBannerStayInsideTheSafeArea) {
  constexpr int w = 1170, h = 2532;
  // y grows upwards from the home bar: the safe area runs from 102 to 2532 - 141 = 2391.
  const Rect safe{0, 102, w, h - 102 - 141};
  const CardLayout l = CardsOverlay::layout(w, h, safe);
  EXPECT_EQ(l.card, (Rect{0, 0, w, h}));
  for (const Rect& r : {l.close, l.skip, l.action, l.notNow, l.stars[0], l.stars[4], l.banner})
    EXPECT_TRUE(inside(r, safe)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
  EXPECT_FLOAT_EQ(l.banner.y, safe.y);
  // An empty safe area is the whole screen, as on a desktop window.
  EXPECT_EQ(CardsOverlay::layout(kW, kH, {}).banner, CardsOverlay::layout(kW, kH).banner);
  EXPECT_FLOAT_EQ(CardsOverlay::layout(kW, kH).banner.y, 0.0f);

  // The interstitial's close button is pressed where it is drawn, below the notch.
  ads.showInterstitial("level_end");
  cards.update(0.1);
  run(CardsOverlay::kCloseDelay + 0.2);
  const Vec2 c = centre(l.close);
  // Press and release are given the same safe area as `l`, so that the overlay's buttons lie where
  // `l` has them.
  cards.pointerDown(c, w, h, safe);
  cards.pointerUp(c, w, h, safe);
  EXPECT_FALSE(ads.interstitialOnScreen());
}

TEST_F(CardsTest, TheNetworkAnswersStartUpAndBannerRequests) {
  // A separate mediation, because the fixture's constructor has already made `ads` ready; here the
  // readiness must come from building the network.
  SimulatedAdMediation fresh{log};
  CardsAdNetwork network(fresh);
  EXPECT_TRUE(fresh.isInterstitialReady());
  EXPECT_TRUE(fresh.isRewardedAvailable());
  int ready = 0, banners = 0;
  fresh.initialised.add([&](const std::string&) { ++ready; });
  fresh.bannerLoaded.add([&](const std::string&) { ++banners; });
  network.update({{"ads", "initialise", {}}, {"ads", "loadBanner", {}}}, 0.0);
  network.update({}, CardsAdNetwork::kInitialiseDelay + 0.01);
  fresh.pump();
  EXPECT_EQ(ready, 1);
  // The banner takes longer than start-up, though both were requested in the same update.
  EXPECT_EQ(banners, 0);
  network.update({}, CardsAdNetwork::kBannerDelay);
  network.update({}, 1.0);
  fresh.pump();
  EXPECT_EQ(banners, 1);
}

}  // namespace
}  // namespace soak
