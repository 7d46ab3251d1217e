// The tub losing people: obstacles, explosions and the blast that scatters poles.
#include "runner/TubController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"

namespace soak {

// ---------------------------------------------------------------- obstacles and explosions

void TubController::MovingObstacleHandle(Ref<GameObject>) {
  noteLaterWork("MovingObstacleHandle");
}
void TubController::HandlePassengerExit(Ref<GameObject>) {
  noteLaterWork("HandlePassengerExit");
}

Ref<GameObject> TubController::FindNearestPassenger(Ref<GameObject> other) const {
  if (!other) return {};
  const Vec3 from = other->transform().position();
  Ref<GameObject> nearest;
  float best = 0;
  for (const Ref<GameObject>& p : insidePassengers) {
    if (!p) continue;
    const float d = mathf::distance(p->transform().position(), from);
    if (!nearest || d < best) {
      nearest = p;
      best = d;
    }
  }
  return nearest;
}

void TubController::HandleExplosion() {
  noteLaterWork("HandleExplosion");
}
void TubController::HandlePassengerExplosions() {
  noteLaterWork("HandlePassengerExplosions");
}
void TubController::HandleBomb(float, float) {
  noteLaterWork("HandleBomb");
}

}  // namespace soak
