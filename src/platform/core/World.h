#pragma once
// The world: owns every scene object, runs the frame loop in the documented
// order, and holds the clock, input, screen, random generator, scheduler,
// scenes and engine systems.
//
// One frame, in order: physics steps (0.02 s of game time each: every-physics-
// step callbacks, systems, contacts); input sampling; before-first-frame
// callbacks; every-frame callbacks; routines, delayed calls and tweens;
// after-every-frame callbacks; drawing; end-of-frame routines; deferred
// destruction and a requested scene load.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

namespace soak {

class World {
 public:
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // Objects.
  /// A new active object in the active scene (under `parent` when given, keeping local values).
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  /// A template (prefab): kept out of play, copied with `instantiate`.
  GameObject& createTemplate(std::string name, GameObject* parent = nullptr);
  /// Brings a template hierarchy into play in place (used by loaders once every field is set).
  void makeLive(GameObject& templateRoot);
  /// Copies `original` with its whole hierarchy. References inside the copied
  /// hierarchy point at the copies; the copy's created and becoming-active
  /// callbacks run inside this call. With a parent, local values are kept.
  GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
  GameObject& instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                          GameObject* parent = nullptr);
  /// A copy that stays a template (kept out of play until `makeLive`), for loaders.
  GameObject& copyAsTemplate(const GameObject& original, GameObject* parent = nullptr);
  /// Destroys at the end of the frame, or `delay` seconds of game time later.
  void destroy(GameObject& object, float delay = 0);
  void destroy(Component& component, float delay = 0);
  /// Keeps a root object (and its hierarchy) when scenes are replaced.
  void dontDestroyOnLoad(GameObject& object);
  bool survivesLoads(const GameObject& object) const;

  /// The first object active in the hierarchy with that tag, or null.
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  /// The first root object in play with that name (active or not), or null.
  GameObject* findRoot(std::string_view name) const;
  std::vector<GameObject*> roots() const;
  /// Every object in play, in creation order.
  std::vector<GameObject*> objects() const;
  /// Calls `fn(GameObject&)` for every object in play, in creation order, without
  /// building a list (for per-frame readers such as drawing).
  template <class F>
  void forEachObject(F&& fn) const {
    for (const auto& o : objects_)
      if (!o->template_ && !o->destroyRequested_) fn(*o);
  }
  /// The first component of type T on an object active in the hierarchy.
  template <class T>
  T* findObjectOfType() const {
    for (auto& o : objects_)
      if (o->activeInHierarchy_)
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }

  // The loop.
  /// Runs one frame of `realDt` seconds of real time.
  void step(float realDt);
  const Time& time() const { return time_; }
  void setTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  void setTargetFrameRate(int fps) { time_.targetFrameRate = fps; }
  /// Sends application paused or resumed to every active component.
  void setApplicationPaused(bool paused);
  bool applicationPaused() const { return paused_; }
  /// Step 7 of the frame: whoever draws reads the world here.
  void setDrawHook(std::function<void(World&)> hook) { drawHook_ = std::move(hook); }

  Input& input() { return input_; }
  const Input& input() const { return input_; }
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Random& random() { return random_; }
  Scheduler& scheduler() { return scheduler_; }
  SceneManager& scenes() { return scenes_; }
  const SceneManager& scenes() const { return scenes_; }
  /// Loads a scene now, outside the frame (start-up and tests).
  bool loadSceneNow(const std::string& name);

  /// The engine system of type S, created on first use.
  template <class S>
  S& system() {
    for (auto& s : systems_)
      if (s.type == std::type_index(typeid(S))) return static_cast<S&>(*s.system);
    auto owned = std::make_unique<S>();
    S& ref = *owned;
    addSystem(std::type_index(typeid(S)), std::move(owned));
    return ref;
  }
  /// Makes an outside service (the progress store, an SDK) reachable from components.
  /// The world does not own it; whoever provides it keeps it alive while the world runs.
  template <class T>
  void provide(T* service) {
    for (auto& p : services_)
      if (p.type == std::type_index(typeid(T))) {
        p.pointer = service;
        return;
      }
    services_.push_back({std::type_index(typeid(T)), service});
  }
  /// The service of type T, or null when none was provided.
  template <class T>
  T* service() const {
    for (auto& p : services_)
      if (p.type == std::type_index(typeid(T))) return static_cast<T*>(p.pointer);
    return nullptr;
  }

  template <class S>
  S* findSystem() const {
    for (auto& s : systems_)
      if (s.type == std::type_index(typeid(S))) return static_cast<S*>(s.system.get());
    return nullptr;
  }

 private:
  friend class GameObject;
  friend class Component;

  static constexpr int kPersistentScene = -1;

  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<EngineSystem> system;
  };
  struct ServiceEntry {
    std::type_index type;
    void* pointer;
  };
  struct DelayedDestroy {
    Ref<Object> target;
    double at;
  };

  GameObject& newObject(std::string name, GameObject* parent, bool asTemplate);
  void addSystem(std::type_index type, std::unique_ptr<EngineSystem> system);
  void componentAttached(Component& c);
  void refreshActive(GameObject& g);
  void activateComponent(Component& c);
  void deactivateComponent(Component& c);
  void setComponentEnabled(Component& c, bool enabled);
  GameObject& copyHierarchy(const GameObject& original, GameObject* parent);
  GameObject& copy(const GameObject& original, GameObject* parent, bool asTemplate);
  void processDestroys();
  void destroyNow(GameObject& g);
  void destroyComponentNow(Component& c);
  void collectSubtree(GameObject& g, std::vector<GameObject*>& out);
  void removeDead();
  void unloadActiveScene();
  void fixedStep();
  /// An attached component and what the frame loop has learnt of it: that it has started, and
  /// which every-frame callbacks its type leaves empty. Kept beside the pointer, so that the
  /// loop passes over the many components with nothing to do without visiting them.
  struct Attached {
    Component* component = nullptr;
    std::uint8_t known = 0;
  };
  static constexpr std::uint8_t kKnownStarted = 8;
  /// Runs the every-frame callback `hook` (one of Component's kNo... bits) of every component
  /// attached now whose type fills it in.
  template <class Call>
  void runEveryFrame(std::uint8_t hook, Call call);

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  /// Set when a component may have become ready to start (attached, enabled, activated).
  bool startsDue_ = true;
  std::vector<Attached> components_;  // attach order; null once destroyed
  std::vector<SystemEntry> systems_;
  std::vector<ServiceEntry> services_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<GameObject*> scratch_;

  Time time_;
  double fixedAccumulator_ = 0;
  Input input_;
  Screen screen_;
  Random random_;
  Scheduler scheduler_;
  SceneManager scenes_;
  std::function<void(World&)> drawHook_;
  int sceneSerial_ = 0;
  bool paused_ = false;
  bool anyDead_ = false;
  bool componentsDirty_ = false;
};

}  // namespace soak
