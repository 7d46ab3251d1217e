/*
 * Links a raised road's ramp to the tub: onStart looks the tub up by tag, and the end-of-road call
 * is passed on to it together with this ramp.
 */
#include "course/UpRoadContinuosController.h"

#include "platform/core/World.h"
#include "runner/TubController.h"

namespace soak {

void UpRoadContinuosController::onStart() {
  upRoadStarted = false;
  if (GameObject* tub = world().findWithTag("Tub"))
    tubController = tub->getComponent<TubController>();
}

void UpRoadContinuosController::FallFromUploadContinuos() {
  // Without a tub in the scene the reference stays empty and the call does nothing.
  if (tubController) tubController->FallFromUpRoadContinuos(Ref<GameObject>(&gameObject()));
}

void UpRoadContinuosController::reflect(TypeBuilder<UpRoadContinuosController>& t) {
  t.field("upRoadStarted", &UpRoadContinuosController::upRoadStarted)
      .field("tubController", &UpRoadContinuosController::tubController, Access::Private)
      .op("FallFromUploadContinuos", &UpRoadContinuosController::FallFromUploadContinuos);
}

}  // namespace soak
