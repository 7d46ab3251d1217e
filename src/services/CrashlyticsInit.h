#pragma once
// Starts the crash-reporting and analytics service and reports the revenue of
// every paid ad impression: two analytics events to that service and one
// ad-revenue record to the attribution service.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/sdk/AdMediation.h"

namespace soak {

struct Sdks;

/// One per app run; survives scene loads so that revenue is reported from every scene.
class CrashlyticsInit : public Component {
  SOAK_COMPONENT(CrashlyticsInit)

  /// The single instance; none until the first one is created.
  static inline Ref<CrashlyticsInit> instance;

  /// Format names of the three kinds of impression.
  static constexpr const char* kInterstitialFormat = "Fullscreen";
  static constexpr const char* kRewardedFormat = "Rewarded Video";
  static constexpr const char* kBannerFormat = "Banner";

  CrashlyticsInit() = default;
  /// A copy carries no subscription.
  CrashlyticsInit(const CrashlyticsInit& other) : Component(other) {}

  /// Start-up: the dependency check, then the subscription to paid impressions.
  void onCreated() override;
  /// Ends the subscription.
  void onDestroyed() override;

  /// Reports one paid impression of format `adFormat`.
  void OnImpressionTrackedEvent(const std::string& adUnitId, const PaidImpression& adInfo,
                                const std::string& adFormat);

  /// The format name of an impression kind.
  static const char* formatName(AdFormat format);

  static void reflect(TypeBuilder<CrashlyticsInit>& t);

 private:
  // Reflection entry point with the impression record spelt out.
  void impressionOp(std::string adUnitId, double revenue, std::string network,
                    std::string placement, std::string adFormat);

  Sdks* sdks_ = nullptr;
  int paidId_ = 0;
};

}  // namespace soak
