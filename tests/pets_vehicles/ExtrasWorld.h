#pragma once
// The island estate of the level end's tests with what the extras need: the
// offer panels on the game controller, the host's reward work, reward zones with
// their rings, extra-people groups, the double-people gate, the golf car and the
// garage cars.

#include <memory>
#include <string>
#include <vector>

#include "../island/IslandWorld.h"
#include "pets_vehicles/AdditionalPeopleController.h"
#include "pets_vehicles/CarsParentController.h"
#include "pets_vehicles/PetsVehiclesTypes.h"
#include "pets_vehicles/PimpRewardsController.h"
#include "platform/anim/AnimatorController.h"
#include "platform/graphics/Material.h"
#include "platform/nav/NavAgent.h"
#include "platform/spline/SplineFollower.h"

namespace soak::extras {

/// An animation controller with every flag and trigger the extras use.
inline std::shared_ptr<const AnimatorController> extrasAnimations() {
  static const auto controller = [] {
    auto c = std::make_shared<AnimatorController>("Extras");
    for (const char* t : {"Allow", "LeaveHottub", "isDriving"}) c->addTrigger(t);
    for (const char* b : {"Running", "isStopping", "isVolleyIdle", "isTennisIdle", "volleyPass",
                          "tennisPass"})
      c->addBool(b);
    return c;
  }();
  return controller;
}

class ExtrasTest : public island::IslandTest {
 protected:
  ExtrasTest() { registerPetsVehiclesTypes(TypeRegistry::global()); }

  /// The estate on the island of `houseLevel`, with the offer panels and the host's rewards.
  void buildAt(int houseLevel, std::function<void()> more = [] {}) {
    build([&] {
      store().setInt(keys::HouseLevel, houseLevel);
      GameObject& canvas = controller->gameObject();
      for (auto* panel : {&controller->drivePanel, &controller->carPanel, &controller->x2rewardPanel,
                          &controller->petPanel, &controller->customizationPanel,
                          &controller->collectPeoplePanel}) {
        GameObject& p = world.createObject("Panel", &canvas);
        p.setActive(false);
        *panel = &p;
      }
      GameObject& frame = world.createObject("Frame", controller->collectPeoplePanel.get());
      GameObject& offer = world.createObject("Offer", &frame);
      world.createObject("Text", &offer).addComponent<TextLabel>();
      more();
    });
    if (auto* anim = host->gameObject().getComponent<Animator>()) {
      anim->setController(extrasAnimations());
      host->anim = anim;
    }
    rewards = &host->gameObject().addComponent<PimpRewardsController>();
    frames(1);
  }

  /// A ring: a sprite whose material starts empty.
  GameObject& ring(GameObject& parent) {
    GameObject& r = world.createObject("Ring", &parent);
    auto material = std::make_shared<Material>();
    material->setFloat("_Arc2", 360);
    r.addComponent<MeshRenderer>("ring", material);
    return r;
  }
  static float arc(GameObject& zone) {
    return PimpRewardsController::RingMaterial(PimpRewardsController::RingOf(zone))
        ->getFloat("_Arc2");
  }

  /// A reward zone with the tag and its ring where that tag keeps it.
  GameObject& zone(const std::string& tag, GameObject* parent = nullptr) {
    GameObject& z = world.createObject(tag + " Zone", parent ? parent : activeIsland());
    z.setTag(tag);
    // Away from the host: the tests say when the host steps in.
    if (!parent) z.transform().setLocalPosition(Vec3(80, 0, 80 + 10 * static_cast<float>(zones++)));
    z.addComponent<BoxCollider>().setIsTrigger(true);
    if (tag == "GolfCar") {
      GameObject& holder = world.createObject("Ring Holder", &z);
      world.createObject("Flag", &holder);
      ring(holder);
    } else if (tag == "RewardableCar" || tag == "AdaptDog") {
      world.createObject("Base", &z);
      ring(z);
    } else {
      world.createObject("Base", &z);
      world.createObject("Arrow", &z);
      ring(z);
    }
    return z;
  }

  void enterZone(GameObject& z) { host->gameObject().getComponent<PimpRewardsController>()->onTriggerEnter(*z.getComponent<Collider>()); }
  void leaveZone(GameObject& z) { host->gameObject().getComponent<PimpRewardsController>()->onTriggerExit(*z.getComponent<Collider>()); }

  /// An extra-people group of `people` people on the active island.
  GameObject& group(int people = 45) {
    GameObject& g = world.createObject("Extra People", activeIsland());
    g.setActive(false);
    g.transform().setLocalPosition(Vec3(10, 0, 20));
    GameObject& holder = world.createObject("People", &g);
    for (int i = 0; i < people; ++i) {
      GameObject& p = world.createObject("Person " + std::to_string(i), &holder);
      p.setTag("Passenger");
      p.addComponent<Animator>(extrasAnimations());
      p.addComponent<CapsuleCollider>();
      p.addComponent<LevelEndPassengerController>().setEnabled(false);
      p.addComponent<NavAgent>().setEnabled(false);
    }
    GameObject& sign = world.createObject("Sign", &g);
    world.createObject("Text", &sign).addComponent<TextLabel3D>();
    world.createObject("Bodyguard", &g);
    auto& c = g.addComponent<AdditionalPeopleController>();
    GameObject& guard = world.createObject("Guard", &g);
    guard.addComponent<Animator>(extrasAnimations());
    c.bodyGuards.emplace_back(&guard);
    zone("AdditionalPeople", &g);
    g.setActive(true);
    return g;
  }

  /// Followers that can run after the car: each with a navigation agent.
  std::vector<GameObject*> walkers(int n) {
    std::vector<GameObject*> out = followers(n);
    for (GameObject* g : out) {
      auto& agent = g->addComponent<NavAgent>();
      agent.setSpeed(8);
      agent.setAcceleration(8);
      agent.setAngularSpeed(120);
      g->getComponent<LevelEndPassengerController>()->agent = &agent;
    }
    return out;
  }

  PimpRewardsController* rewards = nullptr;
  int zones = 0;
};

}  // namespace soak::extras
