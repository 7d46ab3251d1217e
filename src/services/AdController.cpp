/*
 * Decides when interstitials may appear, shows banners and rewarded videos, and passes reward
 * results on to the screen that asked. A routine counts down once a second; on expiry it either
 * permits an interstitial or shows one itself, depending on the mode at the stored level. For a
 * rewarded video the caller sets rewardType, ShowRewarded starts it, and the result comes back
 * through RewardedAdResultCallback to RewardedWatched, which pays by kind. The schedule and reward
 * state is static, so static functions reach the world through instance.
 */
#include "services/AdController.h"

#include "ads/AdsManager.h"
#include "analytics/AnalyticsClient.h"
#include "flow/ButtonHandler.h"
#include "flow/LevelController.h"
#include "flow/StoredProgress.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "screens/DynamicRewardedBarController.h"
#include "services/RemoteVariables.h"
#include "services/ServicesConfig.h"

namespace soak {

namespace {

// Static functions have no world of their own. Without an instance this gives null, and the
// callers then drop the event or fall back to level 1.
World* worldOfInstance() {
  return AdController::instance ? &AdController::instance->world() : nullptr;
}

void sendEvent(const char* name, int level) {
  if (World* w = worldOfInstance()) w->system<AnalyticsClient>().customEvent(name, level);
}

}  // namespace

// ---------------------------------------------------------------- start-up

void AdController::onCreated() {
  // A second controller removes its own object and returns before it touches the shared state, so
  // the first one's countdown and reward kind stay as they are.
  if (instance && instance.get() != this) {
    world().destroy(gameObject());
    return;
  }
  instance = Ref<AdController>(this);
  // Keeps the object through scene changes, and with it the countdown routine and the ad
  // callbacks.
  world().dontDestroyOnLoad(gameObject());
  initialized = false;

  // Identifiers left empty in the scene come from the services file.
  const ServicesConfig& config = world().system<ServicesConfig>();
  if (_appKey.empty()) _appKey = config.adsAppKey();
  if (_bannerAdUnits.empty() && !config.bannerAdUnit().empty())
    _bannerAdUnits = {config.bannerAdUnit()};
  if (_interstitialAdUnits.empty() && !config.interstitialAdUnit().empty())
    _interstitialAdUnits = {config.interstitialAdUnit()};
  if (_rewardedVideoAdUnits.empty() && !config.rewardedAdUnit().empty())
    _rewardedVideoAdUnits = {config.rewardedAdUnit()};

  AdsManager* ads = adsManager();
  // A manager that already exists is used again; one is added to this object only when there is
  // none.
  if (!ads) ads = &gameObject().addComponent<AdsManager>();
  ads->Initialize(_appKey, _rewardedVideoAdUnits, _bannerAdUnits, _interstitialAdUnits, false);

  // The callbacks hold a Ref and test it at each call, so an ad event that arrives after the
  // controller is gone does nothing.
  Ref<AdController> self(this);
  ads->SetRewardedResultCallback([self](RewardedResult result) {
    if (self) self->RewardedAdResultCallback(result);
  });
  ads->OnSdkInitialized.add([self](const std::string& configuration) {
    if (self) self->OnCorvidAdsSdkInitializedEvent(configuration);
  });
  ads->OnInterstitialShown.add([self](const std::string& configuration) {
    if (self) self->OnCorvidAdsInterstitialShownEvent(configuration);
  });
  ads->OnInterstitialDismissed.add([self](const std::string& unit) {
    if (self) self->OnCorvidAdsInterstitialDismissedEvent(unit);
  });
  ads->OnAdLoaded.add([self](const std::string& unit) {
    if (self) self->OnBannerLoaded(unit);
  });

  remainingInterstitialTime = RemoteVariables::timerInterstitialWait();
  canShowInterstitial = false;
  interstatialTimerStarted = false;
  onBonus = false;
}

AdsManager* AdController::adsManager() {
  return AdsManager::instance.get();
}

// ---------------------------------------------------------------- schedule

int AdController::storedLevel() {
  World* w = worldOfInstance();
  return w ? StoredProgress::level(w->system<KeyValueStore>()) : 1;
}

bool AdController::timerModeAt(int level) {
  // Type 0 means timer mode at all levels. With type 1 and a start level of 10, level 9 is in
  // timer mode and level 10 in bonus mode, so the two modes never hold together. Any other type is
  // in neither.
  const int type = RemoteVariables::showInterstitialType;
  return type == 0 || (type == 1 && level < RemoteVariables::interstitial_mode_1_start_level);
}

bool AdController::bonusModeAt(int level) {
  return RemoteVariables::showInterstitialType == 1 &&
         level >= RemoteVariables::interstitial_mode_1_start_level;
}

void AdController::StartInterstitialTimer() {
  // One countdown per app run. A routine cannot run on an inactive object, so
  // the flag waits for one that runs.
  if (interstatialTimerStarted) return;
  if (startRoutine(InterstitialTimer())) interstatialTimerStarted = true;
}

void AdController::ResetInterstitialTimer() {
  // The mode is looked up at each reset, so a change of level picks the new mode's wait. Outside
  // both modes the count is left alone.
  const int level = storedLevel();
  if (timerModeAt(level))
    remainingInterstitialTime = RemoteVariables::timerInterstitialWait();
  else if (bonusModeAt(level))
    remainingInterstitialTime = RemoteVariables::bonusInterstitialRepeatWait();
}

Routine AdController::InterstitialTimer() {
  // BeginBonusWalk may have set the first bonus wait just before starting this routine, and a
  // reset here would replace it with the repeat wait.
  if (!onBonus) ResetInterstitialTimer();
  for (bool first = true;; first = false) {
    // The first pass does not count, since no second has gone by yet. A count of 3 is seen as 3,
    // 2, 1 and 0, so it expires three seconds after the start.
    if (!first) {
      const int level = storedLevel();
      if (!isShowingRewarded && (timerModeAt(level) || (bonusModeAt(level) && onBonus)))
        --remainingInterstitialTime;
      else
        ResetInterstitialTimer();  // holds the count at its start value
    }
    // Expiry. The reset puts the count back to at least 1 in either mode, and
    // outside both modes it never counts down, so one check is enough.
    if (remainingInterstitialTime <= 0) {
      // The count restarts even if no ad can be shown now, so a failed attempt is followed by a
      // full wait and not by a new try each second.
      ResetInterstitialTimer();
      if (!isShowingRewarded) {
        const int level = storedLevel();
        // In timer mode expiry only gives permission, and the ad waits for the next call to
        // ShowInterstitial. In bonus mode the ad is shown at once, in the middle of the walk.
        if (timerModeAt(level))
          canShowInterstitial = true;
        else if (bonusModeAt(level))
          ShowInterstitial();
      }
    }
    co_await waitSeconds(1.0f);
  }
}

void AdController::ShowInterstitial() {
  AdsManager* ads = adsManager();
  // Returns before any event is sent or count changed, so a permission already given stays for the
  // next call.
  if (!ads || !ads->IsInterstitialReady()) return;
  // Outside a type 1 bonus walk the stored level is taken to have moved on already, so a stored 8
  // is reported as 7. During such a walk 8 is reported as 8.
  const int level = storedLevel();
  if (level < RemoteVariables::interstitialStartLevel) return;
  // While the bonus walk runs the level is still the one being played.
  const int reported = RemoteVariables::showInterstitialType == 1 && onBonus ? level : level - 1;
  if (timerModeAt(level)) {
    if (!canShowInterstitial) return;
    sendEvent("int_ad_impression", reported);
    // With type 1 the next wait is the bonus repeat wait even at levels still in timer mode; with
    // type 0 the count runs on untouched.
    if (RemoteVariables::showInterstitialType == 1)
      remainingInterstitialTime = RemoteVariables::bonusInterstitialRepeatWait();
    ads->ShowInterstitial(AdsManager::kLevelChangePlacement);
  } else if (bonusModeAt(level)) {
    sendEvent("int_ad_impression", reported);
    ads->ShowInterstitial(AdsManager::kBonusWalkPlacement);
    // The countdown has already reset the count when it calls this method; the line matters for
    // calls from elsewhere.
    remainingInterstitialTime = RemoteVariables::bonusInterstitialRepeatWait();
  }
}

// ---------------------------------------------------------------- banner

void AdController::ShowBanner() {
  if (AdsManager* ads = adsManager()) ads->ShowBanner();
}

void AdController::OnCorvidAdsSdkInitializedEvent(const std::string& /*sdkConfiguration*/) {
  initialized = true;
  // The banner is requested only once the SDK reports that it is ready. Its arrival comes back as
  // OnBannerLoaded, which shows it.
  if (AdsManager* ads = adsManager()) ads->LoadBanner();
}

void AdController::OnBannerLoaded(const std::string& /*adUnitId*/) {
  // The loading screen stops waiting as soon as a banner is there.
  if (world().scenes().activeSceneName() == kLoadingSceneName)
    if (GameObject* holder = world().findWithTag("Level Controller"))
      if (auto* loading = holder->getComponent<LevelController>()) loading->StopLoadRoutine();
  ShowBanner();
}

// ---------------------------------------------------------------- interstitial on screen

void AdController::OnCorvidAdsInterstitialShownEvent(const std::string& /*sdkConfiguration*/) {
  // This flag and the stopped clock belong together; the dismissed handler undoes both.
  interstitialOnScreen = true;
  world().setTimeScale(0);
}

void AdController::OnCorvidAdsInterstitialDismissedEvent(const std::string& /*adUnitId*/) {
  interstitialOnScreen = false;
  world().setTimeScale(1);
  // Called after the time scale is back at 1, so whatever ResumeGame does to it has the last word.
  if (ButtonHandler::instance) ButtonHandler::instance->ResumeGame();
  sendEvent("int_ad_completed", storedLevel());
}

// ---------------------------------------------------------------- rewarded videos

void AdController::ShowRewarded(int level) {
  // One video at a time: a second request would end at once as failed, which
  // counts as watched, and its claim would have overwritten the reward kind that
  // the showing video's result must pay.
  if (isShowingRewarded) {
    // Puts back the kind the caller has just overwritten: if a "Collectable" video is showing and
    // a "PetItem" one is asked for, the result must still pay "Collectable".
    rewardType = showingRewardType;
    return;
  }
  sendEvent("rw_ad_impression", level);
  AdsManager* ads = adsManager();
  if (ads && ads->IsRewardedVideoAvailable()) {
    if (ButtonHandler::instance) ButtonHandler::instance->ClosePopUpPanels();
    if (rewardType == "Collectable" && instance)
      if (GameObject* bar = instance->world().findWithTag("DynamicRewardedBar"))
        if (auto* c = bar->getComponent<DynamicRewardedBarController>())
          c->UpdateRewardMultiplier();
    // Flag and kind are set before the call to the manager. A result delivered during that call
    // would clear the flag, and setting it afterwards would leave it stuck at true and refuse
    // later videos.
    isShowingRewarded = true;
    showingRewardType = rewardType;
    ads->ShowRewardedVideo(rewardType);
  } else if (instance) {
    instance->flashNoVideoNotice();
  }
}

void AdController::flashNoVideoNotice() {
  if (!ButtonHandler::instance) return;
  GameObject* notice = ButtonHandler::instance->noAdsAvailableObject.get();
  if (!notice) return;
  // A fade still running from an earlier request would go on lowering the alpha and then hide the
  // notice that is shown again here.
  fadeTween.kill();
  notice->setActive(true);
  Image* image = notice->getComponent<Image>();
  if (!image) return;
  // The last fade may have left the alpha at 0, so the colour is set anew each time.
  image->setColor(Color{1, 1, 1, 0.9411765f});  // alpha 240/255
  // The fade outlives this call, and the notice may be destroyed before it ends, so the lambdas
  // hold Refs and check them.
  Ref<Image> img(image);
  Ref<GameObject> target(notice);
  fadeTween = tweenFade(
                  *image, [img] { return img ? img->color() : Color{}; },
                  [img](const Color& c) {
                    if (img) img->setColor(c);
                  },
                  0.0f, 1.0f)
                  .setEase(Ease::Linear)
                  .onComplete([target] {
                    if (target) target->setActive(false);
                  });
}

void AdController::RewardedAdResultCallback(RewardedResult result) {
  // Failed and Finished both pay; they differ only in the completion event. A skipped video is
  // passed on too, so the screen learns that it gets no reward.
  switch (result) {
    case RewardedResult::Failed:
      RewardedWatched(true);  // counts as watched, without a completion event
      break;
    case RewardedResult::Skipped:
      RewardedWatched(false);
      break;
    case RewardedResult::Finished:
      sendEvent("rw_ad_completed", storedLevel());
      RewardedWatched(true);
      break;
    default:
      break;
  }
}

void AdController::RewardedWatched(bool completed) {
  // Cleared before anything is paid, so code run by the reward can ask for another video without
  // being refused.
  isShowingRewarded = false;
  // Takes back a permission already given and restarts the wait, so that an interstitial does not
  // follow straight after a video.
  canShowInterstitial = false;
  ResetInterstitialTimer();
  ButtonHandler* controller = ButtonHandler::instance.get();
  if (!controller) return;  // no one to pay: the result is dropped
  // The screens' own kinds go to their screens, reached by name: a screen that is
  // not in this build or not in the scene simply gets nothing.
  auto toScreen = [&](const Ref<GameObject>& panel, const char* type) {
    if (!panel) return;
    Value ignored;
    (void)TypeRegistry::global().callOn(*panel, type, "GiveReward", {Value::of(completed)},
                                        ignored);
  };
  // Relies on rewardType still naming the video that has just ended. Kinds without a screen of
  // their own go to the controller.
  if (rewardType == "CustomizationItem")
    toScreen(controller->customizationPanel, "CustomizationPanelController");
  else if (rewardType == "PetItem")
    toScreen(controller->petPanel, "PetPanelController");
  else
    controller->GiveReward(completed);
}

void AdController::BeginBonusWalk() { BeginBonusWalk(storedLevel()); }

void AdController::BeginBonusWalk(int level) {
  // Outside bonus mode, or below the first level with interstitials, the walk leaves flag and
  // count unchanged.
  if (level < RemoteVariables::interstitialStartLevel || !bonusModeAt(level)) return;
  // Set before the routine may start below, because the routine's first pass reads it to decide
  // whether to keep the wait set on the next line.
  onBonus = true;
  remainingInterstitialTime = RemoteVariables::firstBonusInterstitialWait();
  if (!interstatialTimerStarted && instance) instance->StartInterstitialTimer();
}

// ---------------------------------------------------------------- tools

void AdController::resetStatics() {
  initialized = false;
  instance.reset();
  // Takes the built-in default and not the current remote value, so the state after a reset does
  // not depend on fetched settings.
  remainingInterstitialTime = RemoteVariables::kDefaultInterstitialWait;
  canShowInterstitial = false;
  interstatialTimerStarted = false;
  rewardType.clear();
  // Stopped before the handle is dropped, as nothing could stop the fade afterwards.
  fadeTween.kill();
  fadeTween.reset();
  isShowingRewarded = false;
  showingRewardType.clear();
  onBonus = false;
  interstitialOnScreen = false;
}

void AdController::reflect(TypeBuilder<AdController>& t) {
  // showingRewardType and fadeTween are left off this list, so they are not offered by name like
  // the rest of the shared state.
  t.staticField("initialized", &initialized)
      .staticField("instance", &instance)
      .staticField("remainingInterstitialTime", &remainingInterstitialTime)
      .staticField("canShowInterstitial", &canShowInterstitial)
      .staticField("interstatialTimerStarted", &interstatialTimerStarted)
      .staticField("rewardType", &rewardType)
      .staticField("isShowingRewarded", &isShowingRewarded)
      .staticField("onBonus", &onBonus)
      .staticField("interstitialOnScreen", &interstitialOnScreen)
      .field("_bannerAdUnits", &AdController::_bannerAdUnits)
      .field("_interstitialAdUnits", &AdController::_interstitialAdUnits)
      .field("_rewardedVideoAdUnits", &AdController::_rewardedVideoAdUnits)
      .field("_appKey", &AdController::_appKey)
      .op("StartInterstitialTimer", &AdController::StartInterstitialTimer)
      .op("ResetInterstitialTimer", &AdController::resetInterstitialTimerOp)
      .op("ShowInterstitial", &AdController::showInterstitialOp)
      .op("ShowBanner", &AdController::showBannerOp)
      .op("ShowRewarded", &AdController::showRewardedOp)
      .op("RewardedWatched", &AdController::RewardedWatched)
      .op("OnCorvidAdsSdkInitializedEvent", &AdController::OnCorvidAdsSdkInitializedEvent)
      .op("OnCorvidAdsInterstitialShownEvent", &AdController::OnCorvidAdsInterstitialShownEvent)
      .op("OnCorvidAdsInterstitialDismissedEvent",
          &AdController::OnCorvidAdsInterstitialDismissedEvent)
      .op("OnBannerLoaded", &AdController::OnBannerLoaded)
      .op("RewardedAdResultCallback", &AdController::RewardedAdResultCallback);
}

}  // namespace soak
