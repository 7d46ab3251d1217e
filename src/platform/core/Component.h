#pragma once
// Components: behaviour attached to a scene object, with the engine's callbacks.

#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace soak {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

/// Declares the registered name and the copy used when a template is copied.
/// Put it first in the class body; what follows it is public.
#define SOAK_COMPONENT(Type)                                  \
 public:                                                      \
  static constexpr std::string_view kTypeName = #Type;        \
  std::string_view typeName() const override {                \
    return kTypeName;                                         \
  }                                                           \
  std::unique_ptr<::soak::Component> clone() const override { \
    return std::make_unique<Type>(*this);                     \
  }

/// A behaviour on a scene object. The world calls the `on...` callbacks in the
/// documented frame order; a disabled component gets no frame, after-frame,
/// physics-step or first-frame calls, but contact callbacks still reach it.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  /// The registered type name.
  virtual std::string_view typeName() const = 0;
  /// A copy with every field, used when a template is copied.
  virtual std::unique_ptr<Component> clone() const = 0;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  /// Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Timed routines, run by the world's scheduler.
  /// Starts a routine: it runs at once up to its first wait. Does nothing (and
  /// returns an empty handle) when the object is not active in the hierarchy.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();
  /// Calls `fn` after `delay` seconds of game time.
  void invoke(std::function<void()> fn, float delay);
  /// Calls `fn` after `delay`, then every `period` seconds of game time.
  void invokeRepeating(std::function<void()> fn, float delay, float period);
  void cancelInvokes();

  // Callbacks.
  virtual void onCreated() {}
  virtual void onEnabled() {}
  virtual void onStart() {}
  // The empty every-frame callbacks note that they are empty, so that the frame loop stops
  // calling them: most components have one of the three at most.
  virtual void onUpdate() { emptyHooks_ |= kNoUpdate; }
  virtual void onLateUpdate() { emptyHooks_ |= kNoLateUpdate; }
  virtual void onFixedUpdate() { emptyHooks_ |= kNoFixedUpdate; }
  virtual void onDisabled() {}
  virtual void onDestroyed() {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerStay(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*contact*/) {}
  virtual void onCollisionStay(const Collision& /*contact*/) {}
  virtual void onCollisionExit(const Collision& /*contact*/) {}

 private:
  friend class World;
  friend class GameObject;
  GameObject* owner_ = nullptr;  // set by the world; the object owns this component
  bool enabled_ = true;
  bool created_ = false;  // created callback has run
  bool live_ = false;     // becoming-active has run without a matching becoming-inactive
  bool started_ = false;  // before-first-frame callback has run
  enum : std::uint8_t { kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4 };
  std::uint8_t emptyHooks_ = 0;  // the every-frame callbacks this type leaves empty
};

}  // namespace soak
