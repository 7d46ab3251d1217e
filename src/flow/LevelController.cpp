/*
 * Lets a timed wait and an outside call compete for one scene load, with `isNextSceneLoaded`
 * recording that one of them has won. Starting clears the flag and begins the bar and the wait.
 * Whichever path comes second finds the flag set and does nothing.
 */
#include "flow/LevelController.h"

#include "flow/LevelScenes.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "services/RemoteVariables.h"

namespace soak {

void LevelController::onStart() {
  isNextSceneLoaded = false;
  // The bar runs to 0.9 in 5 seconds whatever the remote waiting time is, so it does not show when
  // loading will happen.
  if (loadObject)
    if (Image* bar = loadObject->getComponent<Image>())
      tweenFloat(
          *bar, [bar] { return bar->fillAmount(); },
          [bar](const float& v) { bar->setFillAmount(v); }, 0.9f, 5.0f);
  LoadRoutine();
}

void LevelController::LoadRoutine() {
  startRoutine(WaitThenLoad());
}

Routine LevelController::WaitThenLoad() {
  co_await waitSeconds(RemoteVariables::loadingScreenTime);
  if (!isNextSceneLoaded) LoadNextScene();
}

void LevelController::StopLoadRoutine() {
  if (isNextSceneLoaded) return;
  // Ends the pending wait, so it cannot resume after this load.
  stopAllRoutines();
  LoadNextScene();
}

void LevelController::LoadNextScene() {
  isNextSceneLoaded = true;
  auto scene = storedLevelSceneName(world());
  // The flag stays set even when no load is requested here.
  if (scene && *scene != world().scenes().activeSceneName()) world().scenes().loadScene(*scene);
}

void LevelController::reflect(TypeBuilder<LevelController>& t) {
  t.field("loadObject", &LevelController::loadObject)
      .field("isNextSceneLoaded", &LevelController::isNextSceneLoaded)
      .op("LoadRoutine", &LevelController::LoadRoutine)
      .op("StopLoadRoutine", &LevelController::StopLoadRoutine)
      .op("LoadNextScene", &LevelController::LoadNextScene);
}

}  // namespace soak
