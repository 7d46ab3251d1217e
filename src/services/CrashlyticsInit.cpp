/*
 * Connects the ad, crash-reporting and attribution SDKs for the length of the app run. At start-up
 * the first instance turns crash reporting on and subscribes to paid impressions; each impression
 * then passes through formatName into OnImpressionTrackedEvent, which sends it to attribution and
 * analytics. The number of the subscription is kept in paidId_ so that destruction can end it.
 * Every SDK is checked for presence on its own, so a missing one drops only its own share of the
 * work.
 */
#include "services/CrashlyticsInit.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/Sdks.h"

namespace soak {

void CrashlyticsInit::onCreated() {
  // A second copy leaves before it subscribes, so its paidId_ stays 0 and no impression is
  // reported twice.
  if (instance && instance.get() != this) {
    world().destroy(gameObject());
    return;
  }
  instance = Ref<CrashlyticsInit>(this);
  world().dontDestroyOnLoad(gameObject());

  sdks_ = world().service<Sdks>();
  if (!sdks_) return;
  if (CrashReporting* crash = sdks_->crash.get()) {
    // The completion touches no game state: the SDK outlives every scene.
    crash->checkDependencies([crash](DependencyStatus status) {
      // Collection is switched on whatever the status says; only the start of the default app
      // depends on it.
      crash->setCollectionEnabled(true);
      if (status == DependencyStatus::Available) {
        crash->startDefaultApp();
      } else {
        log::write(std::string("error: could not resolve all crash reporting dependencies: ") +
                   toString(status) + " (" + std::to_string(static_cast<int>(status)) + ")");
      }
    });
  }
  if (AdMediation* ads = sdks_->ads.get()) {
    // The handle is tested on each impression, so one that arrives after this component has gone
    // is ignored.
    Ref<CrashlyticsInit> self(this);
    paidId_ = ads->paid.add([self](const PaidImpression& impression) {
      if (self)
        self->OnImpressionTrackedEvent(impression.unit, impression, formatName(impression.format));
    });
  }
}

void CrashlyticsInit::onDestroyed() {
  if (sdks_ && paidId_ != 0)
    if (AdMediation* ads = sdks_->ads.get()) ads->paid.remove(paidId_);
  paidId_ = 0;
  // A destroyed second copy must not clear the handle, which still names the first object.
  if (instance.get() == this) instance.reset();
}

const char* CrashlyticsInit::formatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return kInterstitialFormat;
    case AdFormat::Rewarded:
      return kRewardedFormat;
    // Banner shares the return after the switch, so a value outside the enumeration is also named
    // "Banner".
    case AdFormat::Banner:
      break;
  }
  return kBannerFormat;
}

void CrashlyticsInit::OnImpressionTrackedEvent(const std::string& /*adUnitId*/,
                                               const PaidImpression& adInfo,
                                               const std::string& adFormat) {
  // The lookup covers a call through reflection on an object whose onCreated has not stored the
  // SDKs.
  Sdks* sdks = sdks_ ? sdks_ : world().service<Sdks>();
  if (!sdks) return;
  if (Attribution* attribution = sdks->attribution.get()) {
    AdRevenue record;
    record.source = "applovin_max_sdk";
    record.revenue = adInfo.revenue;
    record.currency = "USD";
    record.network = adInfo.network;
    record.unit = adInfo.unit;
    record.placement = adInfo.placement;
    record.callbackParams = {{"ad_format", adFormat}};
    attribution->trackAdRevenue(record);
  }
  if (CrashReporting* crash = sdks->crash.get()) {
    const std::vector<AnalyticsParam> params{
        {"ad_platform", std::string("applovin_max")},
        {"ad_source", adInfo.network},
        {"ad_unit_name", adInfo.unit},
        {"ad_format", adFormat},
        {"value", adInfo.revenue},
        {"currency", std::string("USD")},
    };
    crash->logEvent("ad_impression", params);
    // Both events carry the same parameters, so adding up the value over the two names would count
    // the revenue twice.
    crash->logEvent("custom_ad_impression", params);
  }
}

void CrashlyticsInit::impressionOp(std::string adUnitId, double revenue, std::string network,
                                   std::string placement, std::string adFormat) {
  PaidImpression info;
  info.revenue = revenue;
  info.network = std::move(network);
  // Copied, not moved, because adUnitId is passed on again below.
  info.unit = adUnitId;
  info.placement = std::move(placement);
  OnImpressionTrackedEvent(adUnitId, info, adFormat);
}

void CrashlyticsInit::reflect(TypeBuilder<CrashlyticsInit>& t) {
  t.staticField("instance", &instance)
      .op("OnImpressionTrackedEvent", &CrashlyticsInit::impressionOp);
}

}  // namespace soak
