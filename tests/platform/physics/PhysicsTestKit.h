/*
 * Builds test scenes and records what physics reports about them. The builders add a component,
 * configure it and return a reference for further changes, and physicsStep then advances the world
 * so that ContactLog receives its callbacks. A test points ContactLog at its own log, which must
 * outlive the callbacks.
 */
#pragma once
// Small helpers shared by the physics tests: object builders and a component
// that writes down every contact callback it gets.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace soak::testkit {

/// Writes "<object> <event> <other object>" into a shared log and counts events.
class ContactLog : public Component {
  SOAK_COMPONENT(ContactLog)

  std::vector<std::string>* log = nullptr;
  // Counted even when no log is set, so a test can check numbers without comparing text.
  int enters = 0, stays = 0, exits = 0;
  int collisionEnters = 0, collisionStays = 0, collisionExits = 0;
  // Taken from the latest enter or stay; an exit leaves it as it was.
  Collision lastCollision;
  std::function<void(Collider&)> onEnter;  // extra work done on "entered"

  // Counting and logging come before onEnter, because that hook may disable or destroy the objects
  // involved.
  void onTriggerEnter(Collider& other) override {
    ++enters;
    note("enter", other);
    if (onEnter) onEnter(other);
  }
  void onTriggerStay(Collider& other) override {
    ++stays;
    note("stay", other);
  }
  void onTriggerExit(Collider& other) override {
    ++exits;
    note("exit", other);
  }
  void onCollisionEnter(const Collision& c) override {
    ++collisionEnters;
    lastCollision = c;
    note("hit", *c.collider);
  }
  // Writes no log line, since a resting contact would add one per step; only the counter shows it.
  void onCollisionStay(const Collision& c) override {
    ++collisionStays;
    lastCollision = c;
  }
  void onCollisionExit(const Collision& c) override {
    ++collisionExits;
    note("part", *c.collider);
  }

 private:
  // The first name is that of the object holding this component, even when the contact was made by
  // a child's collider.
  void note(const char* what, Collider& other) {
    if (log) log->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
  }
};

// The position is applied after parenting and through setPosition; a test that wants an offset
// from the parent calls setLocalPosition afterwards.
inline GameObject& place(World& w, const std::string& name, const Vec3& at,
                         GameObject* parent = nullptr) {
  GameObject& g = w.createObject(name, parent);
  g.transform().setPosition(at);
  return g;
}

inline BoxCollider& addBox(GameObject& g, const Vec3& size, bool trigger = false) {
  auto& c = g.addComponent<BoxCollider>();
  c.setSize(size);
  c.setIsTrigger(trigger);
  return c;
}

inline SphereCollider& addSphere(GameObject& g, float radius, bool trigger = false) {
  auto& c = g.addComponent<SphereCollider>();
  c.setRadius(radius);
  c.setIsTrigger(trigger);
  return c;
}

inline Rigidbody& addBody(GameObject& g, bool kinematic, bool gravity = true) {
  auto& b = g.addComponent<Rigidbody>();
  b.setIsKinematic(kinematic);
  b.setUseGravity(gravity);
  return b;
}

/// One frame that holds exactly one physics step.
inline void physicsStep(World& w) {
  w.step(Time::kFixedStep);
}

}  // namespace soak::testkit
