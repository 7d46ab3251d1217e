/*
 * Lets the first canvases root register itself and persist, while a later copy destroys its own
 * object.
 */
#include "screens/CanvasesController.h"

#include "platform/core/World.h"

namespace soak {

void CanvasesController::onCreated() {
  // A registered instance already marked for destruction does not count, so the newcomer replaces
  // it.
  if (canvasesController && canvasesController.get() != this &&
      !canvasesController->destroyRequested()) {
    world().destroy(gameObject());
    return;
  }
  canvasesController = this;
  world().dontDestroyOnLoad(gameObject());
}

void CanvasesController::reflect(TypeBuilder<CanvasesController>& t) {
  t.staticField("canvasesController", &CanvasesController::canvasesController);
}

}  // namespace soak
