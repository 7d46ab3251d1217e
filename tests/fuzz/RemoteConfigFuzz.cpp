// The remote configuration file: whatever it holds, every tuning value ends up
// finite and within the range its use can take.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "analytics/AnalyticsClient.h"
#include "platform/core/Log.h"
#include "services/RemoteVariables.h"

// Each input takes the whole path: it is written to a file, opened by a new client and copied into
// the static tuning values, which are then checked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using soak::RemoteVariables;
  using soak::fuzz::require;
  // Static, so one folder serves the whole process and each input overwrites the file of the one
  // before.
  static soak::fuzz::ScratchFolder folder;
  const auto file = folder.write("remote-config.json",
                                 std::string_view(reinterpret_cast<const char*>(data), size));
  soak::AnalyticsClient remote;
  remote.open(folder.path(), file);
  RemoteVariables::SetRemoteVariables(remote);

  auto within = [](float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; };
  require(within(RemoteVariables::normalSpeed, 0, RemoteVariables::kMaxSpeed), "normal speed");
  require(within(RemoteVariables::crushSpeed, 0, RemoteVariables::kMaxSpeed), "crush speed");
  require(within(RemoteVariables::explosionSpeed, 0, RemoteVariables::kMaxSpeed),
          "explosion speed");
  require(within(RemoteVariables::removalRatioOnCapacityExceed, 0, 1), "removal ratio");
  require(within(RemoteVariables::loadingScreenTime, 0, RemoteVariables::kMaxLoadingScreenTime),
          "loading screen time");
  // Whatever number the file gives, these waits must come out as at least 1.
  require(RemoteVariables::timerInterstitialWait() >= 1, "timer wait");
  require(RemoteVariables::firstBonusInterstitialWait() >= 1, "first bonus wait");
  require(RemoteVariables::bonusInterstitialRepeatWait() >= 1, "bonus repeat wait");
  // The tuning values are static and outlive the call. Without the reset, one input could affect
  // the next, and a failure might not recur from its file alone.
  RemoteVariables::resetToDefaults();
  soak::log::drain();
  return 0;
}
