#pragma once
// A bare world with the simulated SDKs delivered once a frame, as the app does,
// and the static state of the services put back before and after each test.

#include <gtest/gtest.h>

#include <memory>

#include "analytics/AnalyticsClient.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/Sdks.h"
#include "platform/sdk/SimulatedAdMediation.h"
#include "platform/sdk/SimulatedCrashReporting.h"
#include "platform/store/KeyValueStore.h"
#include "services/AdController.h"
#include "services/CrashlyticsInit.h"
#include "services/RemoteVariables.h"

namespace soak::testing {

/// Delivers the SDKs' events in frame step 5, before routines resume.
class SdkPumpSystem : public EngineSystem {
 public:
  Sdks* sdks = nullptr;
  int order() const override { return -100; }
  void frameTick(World&, float) override {
    if (sdks) sdks->pumpAll();
  }
};

class ServicesFixture : public ::testing::Test {
 protected:
  ServicesFixture() : sdks(makeSimulatedSdks()) {
    resetStatics();
    world = std::make_unique<World>();
    world->provide<Sdks>(&sdks);
    world->system<SdkPumpSystem>().sdks = &sdks;
    log::drain();
  }
  ~ServicesFixture() override {
    world.reset();
    resetStatics();
  }
  static void resetStatics() {
    RemoteVariables::resetToDefaults();
    AdController::resetStatics();
    CrashlyticsInit::instance.reset();
  }

  SimulatedAdMediation& ads() { return static_cast<SimulatedAdMediation&>(*sdks.ads); }
  SimulatedCrashReporting& crash() { return static_cast<SimulatedCrashReporting&>(*sdks.crash); }
  AnalyticsClient& analytics() { return world->system<AnalyticsClient>(); }
  KeyValueStore& store() { return world->system<KeyValueStore>(); }

  /// Runs frames of a quarter second (exact in binary, so waits end on a frame).
  void seconds(float s) {
    for (int i = 0, n = static_cast<int>(s * 4 + 0.5f); i < n; ++i) world->step(0.25f);
  }
  void frame() { world->step(0.25f); }

  /// The names and levels of the analytics events since the last call.
  std::vector<std::pair<std::string, int>> events() {
    std::vector<std::pair<std::string, int>> out;
    for (auto& e : analytics().drainEvents()) out.emplace_back(e.name, e.level);
    return out;
  }
  /// The SDK calls since the last call, as text, leaving out availability polls.
  std::vector<std::string> calls() {
    std::vector<std::string> out;
    for (auto& c : sdks.log->drain())
      if (c.call != "isInterstitialReady" && c.call != "isRewardedAvailable")
        out.push_back(c.text());
    return out;
  }

  Sdks sdks;
  std::unique_ptr<World> world;
};

}  // namespace soak::testing
