/*
 * Shows one of several liquids at a fountain, colours the tube to match and switches the fountain
 * off once the tub has gone by. The start looks up the spray for liquidNumber first, because the
 * tube colour and the later fade both read it. A routine then compares positions every second, and
 * onDisabled stops it. MakeTransparent is called from outside and works once after each start.
 */
#include "course/FountainController.h"

#include "course/CourseLooks.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/RendererComponent.h"

namespace soak {

namespace {

// A negative index gives null here, before the cast could turn it into a huge one.
GameObject* entry(const GameObject& fountain, std::size_t list, int index) {
  GameObject* holder = fountain.child(list);
  return holder && index >= 0 ? holder->child(static_cast<std::size_t>(index)) : nullptr;
}

}  // namespace

void FountainController::onStart() {
  GameObject* spray = entry(gameObject(), 0, liquidNumber);
  liquidPs = spray ? spray->getComponent<ParticleSystem>() : nullptr;
  main = liquidPs;
  isUsed = false;
  isTransparent = false;
  if (Camera* cam = Camera::main(world())) cameraTransform = &cam->gameObject();
  tub = world().findWithTag("Tub");
  SetObjectAndLiquid();
  SetTubeColor();
  controlPosition = startRoutine(ControlPosition());
}

void FountainController::onDisabled() {
  stopRoutine(controlPosition);
  controlPosition = {};
}

void FountainController::SetObjectAndLiquid() {
  liquid = entry(gameObject(), 0, liquidNumber);
  if (liquid) liquid->setActive(true);
  obj = entry(gameObject(), 1, liquidNumber);
  if (obj) obj->setActive(true);
}

void FountainController::SetTubeColor() {
  RendererComponent* mesh = course::rendererOf(&gameObject());
  if (!mesh || !liquidPs || !mesh->sharedMaterial(2)) return;
  mesh->material(2).setColor(course::withAlpha(liquidPs->startColor(), kTubeAlpha));
}

Routine FountainController::ControlPosition() {
  for (;;) {
    co_await waitSeconds(1);
    // Sprays behind the tub cost nothing: the fountain switches itself off.
    if (tub && tub->transform().position().z > transform().position().z + kSwitchOffDistance) {
      // Switching the object off leads to onDisabled, which stops this same routine, so only the
      // return may follow.
      gameObject().setActive(false);
      co_return;
    }
  }
}

void FountainController::MakeTransparent() {
  if (isTransparent) return;
  isTransparent = true;
  // Passing false leaves the depth setting of the materials as it is, unlike on a capacity gate's
  // panel.
  if (RendererComponent* mesh = course::rendererOf(&gameObject()))
    course::fadeMaterials(*mesh, kFadedAlpha, false);
  if (liquidPs) {
    liquidPs->setStartColor(course::withAlpha(liquidPs->startColor(), kFadedAlpha));
    if (GameObject* inner = liquidPs->gameObject().child(0))
      if (auto* ps = inner->getComponent<ParticleSystem>())
        ps->setStartColor(course::withAlpha(ps->startColor(), kFadedAlpha));
  }
  // rendererOf accepts null, so a liquid without a decoration needs no check of its own.
  if (RendererComponent* decoration = course::rendererOf(obj.get()))
    course::fadeFirstMaterial(*decoration, kFadedAlpha, false);
}

void FountainController::reflect(TypeBuilder<FountainController>& t) {
  using C = FountainController;
  t.field("isUsed", &C::isUsed)
      .field("liquidNumber", &C::liquidNumber)
      .field("liquidPs", &C::liquidPs, Access::Private)
      .field("isTransparent", &C::isTransparent, Access::Private)
      .field("cameraTransform", &C::cameraTransform, Access::Private)
      .field("obj", &C::obj, Access::Private)
      .field("liquid", &C::liquid, Access::Private)
      .field("main", &C::main, Access::Private)
      .field("tub", &C::tub, Access::Private)
      .property<bool>(
          "controlPosition",
          [](const C& c) { return c.world().scheduler().isRunning(c.controlPosition); }, {},
          Access::Private)
      .op("SetObjectAndLiquid", &C::SetObjectAndLiquid)
      .op("SetTubeColor", &C::SetTubeColor)
      .op("MakeTransparent", &C::MakeTransparent);
}

}  // namespace soak
