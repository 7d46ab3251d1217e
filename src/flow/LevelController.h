#pragma once
// The loading screen of the scene "Controller Level": fills a loading bar,
// waits for the remote loading time (or for the first banner, whichever comes
// first) and then loads the scene of the stored level.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace soak {

/// The loading screen, on an object tagged "Level Controller".
class LevelController : public Component {
  SOAK_COMPONENT(LevelController)

  /// The loading bar: an image drawn filled from 0 to 1.
  Ref<GameObject> loadObject;
  /// The level's scene load has been requested; guards against a second request.
  bool isNextSceneLoaded = false;

  /// Starts the bar and the wait.
  void onStart() override;
  /// Starts the wait: the remote loading time, then the level unless it was loaded already.
  void LoadRoutine();
  /// A banner has loaded: stop waiting and load the level at once (once).
  void StopLoadRoutine();
  /// Requests the stored level's scene.
  void LoadNextScene();

  static void reflect(TypeBuilder<LevelController>& t);

 private:
  Routine WaitThenLoad();
};

}  // namespace soak
