/*
 * Connects the game to the ad SDK. Initialize stores the settings, subscribes to the SDK's events
 * and only then starts it; the SDK's ready event sets sdkInitialized, and until then load and show
 * requests are dropped and readiness queries answer false. The SDK is looked up through the world
 * at each use, and a null result turns the call into a no-op. Event handlers ask for the next
 * full-screen ad and pass most events on to the manager's own subscribers.
 */
#include "ads/AdsManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/sdk/Sdks.h"

namespace soak {

namespace {
// An empty list yields an empty string instead of reading past its end: {"a", "b"} gives "a", {}
// gives "".
std::string first(const std::vector<std::string>& units) {
  return units.empty() ? std::string() : units.front();
}
}  // namespace

// Flags such as initializeRequested and sdkInitialized keep their defaults, so a copy can still be
// given its own Initialize call.
AdsManager::AdsManager(const AdsManager& other)
    : Component(other),
      appKey(other.appKey),
      bannerAdUnits(other.bannerAdUnits),
      interstitialAdUnits(other.interstitialAdUnits),
      rewardedVideoAdUnits(other.rewardedVideoAdUnits),
      debug(other.debug) {}

void AdsManager::onCreated() {
  // A second manager goes on its own: the object it sits on may carry other things.
  if (instance && instance.get() != this) {
    // Only this component goes. Returning here leaves instance pointing at the first manager.
    world().destroy(*this);
    return;
  }
  instance = Ref<AdsManager>(this);
  world().dontDestroyOnLoad(gameObject());
}

void AdsManager::onDestroyed() {
  // Does nothing for a manager that never subscribed, such as a duplicate removed in onCreated.
  unsubscribe();
  // The comparison keeps a departing duplicate from clearing the surviving manager's registration.
  if (instance.get() == this) instance.reset();
}

AdMediation* AdsManager::sdk() const {
  Sdks* sdks = world().service<Sdks>();
  return sdks ? sdks->ads.get() : nullptr;
}

void AdsManager::Initialize(const std::string& key, const std::vector<std::string>& rewardedAdUnits,
                            const std::vector<std::string>& bannerUnits,
                            const std::vector<std::string>& interstitialUnits, bool debugMode) {
  if (initializeRequested) return;
  // Set before the SDK lookup, so a call made without an SDK also counts as the one call.
  initializeRequested = true;
  appKey = key;
  rewardedVideoAdUnits = rewardedAdUnits;
  bannerAdUnits = bannerUnits;
  interstitialAdUnits = interstitialUnits;
  debug = debugMode;
  AdMediation* ads = sdk();
  if (!ads) return;
  // Subscribing comes before initialise so that an event raised during that call still finds its
  // handlers.
  subscribe(*ads);
  ads->initialise(appKey, AdUnits{first(bannerAdUnits), first(interstitialAdUnits),
                                  first(rewardedVideoAdUnits)});
}

void AdsManager::subscribe(AdMediation& ads) {
  // Drops earlier handlers first; otherwise their ids would be overwritten below and they could no
  // longer be removed.
  unsubscribe();
  subscribedTo_ = &ads;
  // Each handler captures this Ref and tests it before use, so it does not rely on a raw pointer
  // to the manager.
  Ref<AdsManager> self(this);
  initialisedId_ = ads.initialised.add([self](const std::string& configuration) {
    if (!self) return;
    // Set before the loads and before the event is raised, so a subscriber can call LoadBanner at
    // once and pass its check.
    self->sdkInitialized = true;
    // Keep one of each full-screen kind on its way.
    if (AdMediation* sdk = self->sdk()) {
      sdk->loadInterstitial();
      sdk->loadRewarded();
    }
    self->OnSdkInitialized.raise(configuration);
  });
  bannerId_ = ads.bannerLoaded.add([self](const std::string& unit) {
    if (self) self->OnAdLoaded.raise(unit);
  });
  shownId_ = ads.interstitialShown.add([self](const std::string& unit) {
    if (self) self->OnInterstitialShown.raise(unit);
  });
  dismissedId_ = ads.interstitialDismissed.add([self](const std::string& unit) {
    if (!self) return;
    // The next interstitial is requested before subscribers hear of the dismissal, so it is
    // already asked for when they run.
    if (AdMediation* sdk = self->sdk()) sdk->loadInterstitial();
    self->OnInterstitialDismissed.raise(unit);
  });
  // A failure is not passed on to subscribers; it only leads to another load request.
  failedId_ = ads.interstitialFailed.add([self](const std::string&) {
    if (!self) return;
    if (AdMediation* sdk = self->sdk()) sdk->loadInterstitial();
  });
  rewardedId_ = ads.rewardedResult.add([self](RewardedResult result) {
    if (!self) return;
    // Any result, whatever its value, uses up the video, so the next is requested before the
    // callback runs. Without a callback the result is dropped.
    if (AdMediation* sdk = self->sdk()) sdk->loadRewarded();
    if (self->rewardedCallback_) self->rewardedCallback_(result);
  });
}

void AdsManager::unsubscribe() {
  if (!subscribedTo_) return;
  // The SDK outlives the world, so it is still there when a manager goes away.
  AdMediation& ads = *subscribedTo_;
  // The ids belong to the SDK object in subscribedTo_, so they are removed from that one and not
  // from a fresh lookup.
  ads.initialised.remove(initialisedId_);
  ads.bannerLoaded.remove(bannerId_);
  ads.interstitialShown.remove(shownId_);
  ads.interstitialDismissed.remove(dismissedId_);
  ads.interstitialFailed.remove(failedId_);
  ads.rewardedResult.remove(rewardedId_);
  // Clearing the pointer makes a repeated call harmless and marks the ids as spent.
  subscribedTo_ = nullptr;
}

void AdsManager::SetRewardedResultCallback(std::function<void(RewardedResult)> callback) {
  // Replaces the previous handler; an empty function switches delivery off.
  rewardedCallback_ = std::move(callback);
}

void AdsManager::LoadBanner() {
  // A request made before the SDK is ready is not queued, so the caller has to ask again after
  // OnSdkInitialized.
  if (AdMediation* ads = sdk(); ads && sdkInitialized) ads->loadBanner();
}

void AdsManager::ShowBanner() {
  if (AdMediation* ads = sdk(); ads && sdkInitialized) ads->showBanner();
}

bool AdsManager::IsInterstitialReady() const {
  AdMediation* ads = sdk();
  return ads && sdkInitialized && ads->isInterstitialReady();
}

void AdsManager::ShowInterstitial(const std::string& placement) {
  if (AdMediation* ads = sdk(); ads && sdkInitialized) ads->showInterstitial(placement);
}

bool AdsManager::IsRewardedVideoAvailable() const {
  AdMediation* ads = sdk();
  return ads && sdkInitialized && ads->isRewardedAvailable();
}

void AdsManager::ShowRewardedVideo(const std::string& placement) {
  if (AdMediation* ads = sdk(); ads && sdkInitialized) ads->showRewarded(placement);
}

void AdsManager::reflect(TypeBuilder<AdsManager>& t) {
  // Initialize is bound to the private wrapper, which takes four arguments; the events and
  // SetRewardedResultCallback are not registered here.
  t.staticField("instance", &instance)
      .field("appKey", &AdsManager::appKey, Access::Private)
      .field("bannerAdUnits", &AdsManager::bannerAdUnits, Access::Private)
      .field("interstitialAdUnits", &AdsManager::interstitialAdUnits, Access::Private)
      .field("rewardedVideoAdUnits", &AdsManager::rewardedVideoAdUnits, Access::Private)
      .field("sdkInitialized", &AdsManager::sdkInitialized, Access::Private)
      .field("initializeRequested", &AdsManager::initializeRequested, Access::Private)
      .field("debug", &AdsManager::debug, Access::Private)
      .op("Initialize", &AdsManager::initializeOp)
      .op("LoadBanner", &AdsManager::LoadBanner)
      .op("ShowBanner", &AdsManager::ShowBanner)
      .op("IsInterstitialReady", &AdsManager::IsInterstitialReady)
      .op("ShowInterstitial", &AdsManager::ShowInterstitial)
      .op("IsRewardedVideoAvailable", &AdsManager::IsRewardedVideoAvailable)
      .op("ShowRewardedVideo", &AdsManager::ShowRewardedVideo);
}

}  // namespace soak
