// The tub losing people: obstacles, explosions and the blast that scatters poles.
#include "runner/TubController.h"

#include <algorithm>
#include <cmath>

#include "analytics/AnalyticsClient.h"
#include "course/RotateObstacleController.h"
#include "flow/ButtonHandler.h"
#include "flow/ProgressKeys.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tweens.h"
#include "runner/PassengerController.h"
#include "services/RemoteVariables.h"

namespace soak {

namespace {

/// Frees the seat that `person` holds, if it is a seat with a flag.
void freeSeat(std::array<int, TubController::kSeatFlags>& seats,
              const PassengerController* person) {
  if (!person) return;
  const int seat = person->indexOfPassenger;
  if (seat >= 0 && seat < TubController::kSeatFlags) seats[static_cast<std::size_t>(seat)] = 0;
}

void playOwnSound(GameObject& g) {
  if (auto* sound = g.getComponent<AudioSource>()) sound->play();
}

}  // namespace

// ---------------------------------------------------------------- obstacles

void TubController::MovingObstacleHandle(Ref<GameObject> movingObstacle) {
  auto* obstacle =
      movingObstacle ? movingObstacle->getComponent<RotateObstacleController>() : nullptr;
  if (!obstacle || obstacle->rotateObstacleEntered) return;
  obstacle->rotateObstacleEntered = true;

  // A hop up and down, and a tilt away from the obstacle and back.
  GameObject& self = gameObject();
  const float y0 = transform().localPosition().y;
  tweenMoveAxis(self, Axis::Y, y0 + 1.2f, 0.5f, Space::Local).onComplete([&self, y0] {
    tweenMoveAxis(self, Axis::Y, y0, 0.5f, Space::Local);
  });
  const float roll = movingObstacle->transform().position().x >= 0 ? 20.0f : -20.0f;
  tweenRotate(self, Vec3(0, 0, roll), 0.5f, Space::Local).onComplete([&self] {
    tweenRotate(self, Vec3(0, 0, 0), 0.5f, Space::Local);
  });

  HandlePassengerExit(movingObstacle);
  vibratePop();
  if (movingObstacle) playOwnSound(*movingObstacle);
}

void TubController::HandlePassengerExit(Ref<GameObject> other) {
  if (currentPassengerIndex == 1) {
    // The host alone: the level is lost.
    stopRoutine(decreaseSpeed);
    if (GameObject* parent = gameObject().parent())
      if (auto* follower = parent->getComponent<SplineFollower>()) follower->setFollowSpeed(0);
    if (buttonHandler) buttonHandler->GameOver();
    return;
  }
  stopRoutine(decreaseSpeed);
  startDecreaseFollowSpeed(1);

  // More than the host counted but nobody in the list: the tub only slows down.
  const Ref<GameObject> p = FindNearestPassenger(other);
  if (!p) return;
  GameObject& thrown = *p;
  auto* person = thrown.getComponent<PassengerController>();
  thrown.setParent(nullptr);

  const Vec3 at = thrown.transform().position();
  const bool passengerObstacle = other && other->compareTag("PassengerObstacle");
  const float outwards = at.x > 0 ? 1.0f : -1.0f;
  Vec3 end;
  float duration;
  if (passengerObstacle) {
    // A passenger obstacle drops the person inwards and forwards, falling.
    end = Vec3(at.x - 2 * outwards, at.y, at.z + 1);
    duration = 0.7f;
    if (Animator* anim = animatorOf(thrown)) anim->setBool("isFalling", true);
  } else {
    // An obstacle of the road throws the person outwards and up.
    end = Vec3(at.x + 8 * outwards, at.y + 6, at.z);
    duration = 0.65f;
  }
  World* w = &world();
  GameObject* body = &thrown;
  tweenMove(thrown, end, duration).onComplete([w, body] { w->destroy(*body); });

  std::erase(insidePassengers, p);
  freeSeat(currentPassengerSituations, person);
  currentPassengerIndex -= 1;
  SetCounter("Decreased");
  CheckBlendAfterDecreaseGate();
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

// ---------------------------------------------------------------- explosions

void TubController::HandleExplosion() {
  world().system<AnalyticsClient>().customEvent(
      "exploded", world().system<KeyValueStore>().getInt(keys::Level, 1));
  GameObject& self = gameObject();
  const Vec3 initial = transform().localScale();
  const Vec3 wide(initial.x * 7 / 6, initial.y * 5 / 6, initial.z * 7 / 6);
  const Vec3 squash(initial.x * 4 / 6, initial.y * 8 / 6, initial.z * 4 / 6);
  isTubExplosing = true;
  startCustomDecreaseFollowSpeed(0.4f, 0.7f);
  // Wide and low, then narrow and tall; the people fly out as it settles back.
  tweenScale(self, wide, 0.2f).setEase(Ease::InSine).onComplete([this, &self, squash, initial] {
    tweenScale(self, squash, 0.2f).setEase(Ease::InSine).onComplete([this, &self, initial] {
      tweenScale(self, initial, 0.2f);
      HandlePassengerExplosions();
      isTubExplosing = false;
    });
  });
  vibratePop();
}

void TubController::HandlePassengerExplosions() {
  playSound(4);
  startSmoothBlendZero();

  const int n = currentPassengerIndex;
  const int s = static_cast<int>(insidePassengers.size());
  const double r = RemoteVariables::removalRatioOnCapacityExceed;
  // Any remote ratio gives a share inside the list: a ratio of 0 or below throws
  // out fewer (or nobody), one above 1 at most everybody.
  double share = static_cast<double>(n - 1) / (1.0 / r);
  if (!std::isfinite(share)) share = std::isnan(share) ? 0.0 : (share > 0 ? s : -s);
  const int k = static_cast<int>(
      std::clamp(std::trunc(share), -static_cast<double>(s) - 2, static_cast<double>(s)));
  // The most recently boarded go first; the host is never thrown out.
  const int lowest = std::clamp(n > 5 ? s - k - 2 : s - n + 1, 0, s);

  const float tubY = transform().position().y;
  Random& random = world().random();
  World* w = &world();
  std::vector<Ref<GameObject>> thrown;
  for (int i = s - 1; i >= lowest; --i) {
    const Ref<GameObject> p = insidePassengers[static_cast<std::size_t>(i)];
    thrown.push_back(p);
    if (p) {
      GameObject& body = *p;
      auto* person = body.getComponent<PassengerController>();
      freeSeat(currentPassengerSituations, person);
      if (person) person->onTub = false;
      const Vec3 at = body.transform().position();
      const float dx = random.range(-6.0f, 6.0f);
      const float dz = random.range(-10.0f, 10.0f);
      GameObject* g = &body;
      tweenJump(body, Vec3(at.x + dx, tubY - 1, at.z + dz), 1, 1, 0.5f).onComplete([w, g] {
        w->destroy(*g, 2);
      });
      if (Animator* anim = animatorOf(body)) anim->setBool("isFalling", true);
      if (person) person->isFallenPassenger = true;
      body.setParent(nullptr);
    }
    currentPassengerIndex -= 1;
    if (colorTween) colorTween.kill();
    colorTween.reset();
  }
  SetCounter("Decreased");
  tweenMaterialToWhite();
  std::erase_if(insidePassengers, [&thrown](const Ref<GameObject>& p) {
    return std::find(thrown.begin(), thrown.end(), p) != thrown.end();
  });
}

// ---------------------------------------------------------------- the blast

void TubController::HandleBomb(float radius, float power) {
  if (!std::isfinite(radius) || radius < 0 || !std::isfinite(power)) return;
  const Vec3 centre = transform().position();
  for (Collider* c : world().system<PhysicsSystem>().overlapSphere(centre, radius))
    if (auto* body = c->gameObject().getComponent<Rigidbody>())
      body->addExplosionForce(power, centre, radius, 3);
}

}  // namespace soak
