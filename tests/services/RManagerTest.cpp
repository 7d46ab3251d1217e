/*
 * Runs the review prompt component against a simulated store and compares the review calls it
 * makes. The request and the launch are each answered through the SDK pump, so one prompt takes
 * several frames. Only a request answered with error 0 leads to a launch.
 */
#include "services/RManager.h"

#include "ServicesFixture.h"
#include "platform/sdk/SimulatedReviewFlow.h"

namespace soak::testing {
namespace {

class RManagerTest : public ServicesFixture {
 protected:
  SimulatedReviewFlow& review() { return static_cast<SimulatedReviewFlow&>(*sdks.review); }
  // Drains the whole log, so calls to other SDKs are discarded along with the review ones
  // returned.
  std::vector<std::string> reviewCalls() {
    std::vector<std::string> out;
    for (auto& c : sdks.log->drain())
      if (c.sdk == "review") out.push_back(c.call);
    return out;
  }
};

TEST_F(RManagerTest, RequestsThenLaunchesUnlessTheRequestFails) {
  struct Case {
    int requestError, launchError;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {0, 0, {"requestReview", "launchReview"}},
      {0, 5, {"requestReview", "launchReview"}},  // the store decides; the game goes on
      {3, 0, {"requestReview"}},
      {-1, 0, {"requestReview"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.requestError) + " " + std::to_string(c.launchError));
    // Both results are set before the prompt exists, so they are in place when its calls are made.
    review().setNextRequestError(c.requestError);
    review().setNextLaunchError(c.launchError);
    auto& prompt = world->createObject("ReviewManager").addComponent<RManager>();
    // Adding the component makes no review call by itself; the request waits for a frame.
    EXPECT_TRUE(reviewCalls().empty());
    for (int i = 0; i < 4; ++i) frame();  // request, answer, launch, answer
    EXPECT_EQ(prompt._reviewManager, sdks.review.get());
    EXPECT_FALSE(prompt._playReviewInfo);
    EXPECT_EQ(reviewCalls(), c.calls);
    world->destroy(prompt.gameObject());
    frame();
  }
}

TEST_F(RManagerTest, AnAnswerAfterThePromptHasGoneTouchesNothing) {
  // With no SDKs to pump, frames still run the prompt but its request stays unanswered until
  // pumpAll() is called by hand.
  world->system<SdkPumpSystem>().sdks = nullptr;  // the store takes its time
  auto& prompt = world->createObject("ReviewManager").addComponent<RManager>();
  frame();
  world->destroy(prompt.gameObject());
  frame();
  sdks.pumpAll();  // the request's answer arrives with no prompt left
  world->system<SdkPumpSystem>().sdks = &sdks;
  frame();
  EXPECT_EQ(reviewCalls(), std::vector<std::string>{"requestReview"});
}

}  // namespace
}  // namespace soak::testing
