/*
 * Owns the scene objects and drives their components through creation, activation, frame callbacks
 * and destruction. Each object owns its components, and one flat list of plain pointers to them
 * sets the callback order. Activity changes go through refreshActive, which runs the enabling and
 * disabling callbacks down a subtree. Destruction is first requested and queued, then carried out
 * by processDestroys, which a frame reaches after its callbacks and drawing. Copies are built as
 * inactive templates and go live once their handles and parent are in place.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/SameName.h"

namespace soak {

World::World() {
  objects_.reserve(256);
  components_.reserve(512);
}

World::~World() {
  // Tear down without callbacks: the world itself is going away.
  components_.clear();
  // The component list points into these objects, which own the components, so it is emptied
  // before they go.
  objects_.clear();
}

// ---------------------------------------------------------------- objects

GameObject& World::newObject(std::string name, GameObject* parent, bool asTemplate) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& g = *owned;
  // A child of a template is a template too, whatever the caller asked for, so it stays inactive
  // with its parent.
  g.template_ = asTemplate || (parent && parent->template_);
  g.scene_ = sceneSerial_;
  objects_.push_back(std::move(owned));
  if (parent) {
    g.parent_ = parent;
    parent->children_.push_back(&g);
    g.scene_ = parent->scene_;
  }
  // Has to follow the parent link and the template flag, because the active state is worked out
  // from both.
  refreshActive(g);
  return g;
}

GameObject& World::createObject(std::string name, GameObject* parent) {
  return newObject(std::move(name), parent, false);
}

GameObject& World::createTemplate(std::string name, GameObject* parent) {
  return newObject(std::move(name), parent, true);
}

void World::makeLive(GameObject& root) {
  if (!root.template_) return;
  scratch_.clear();
  collectSubtree(root, scratch_);
  std::vector<GameObject*> subtree = scratch_;
  for (auto* g : subtree) {
    g->template_ = false;
    g->scene_ = root.parent_ ? root.parent_->scene_ : sceneSerial_;
  }
  // Runs only after the whole subtree has lost its template flag: the refresh descends into the
  // children, and one still marked would stay inactive.
  refreshActive(root);
}

void World::collectSubtree(GameObject& g, std::vector<GameObject*>& out) {
  out.push_back(&g);
  for (auto* c : g.children_) collectSubtree(*c, out);
}

GameObject& World::copyHierarchy(const GameObject& original, GameObject* parent) {
  // The copy starts as a template so that no callback runs before it is complete.
  GameObject& g = newObject(original.name_, parent, true);
  g.tag_ = original.tag_;
  g.activeSelf_ = original.activeSelf_;
  g.transform_.setLocalPosition(original.transform_.localPosition());
  g.transform_.setLocalRotation(original.transform_.localRotation());
  g.transform_.setLocalScale(original.transform_.localScale());
  for (auto& c : original.components_) {
    if (c->destroyRequested()) continue;
    auto copy = c->clone();
    // Owner and list are set directly instead of through componentAttached, so no callback runs
    // here; copy() registers the components once the hierarchy is complete.
    copy->owner_ = &g;
    g.components_.push_back(std::move(copy));
  }
  for (auto* child : original.children_)
    if (!child->destroyRequested()) copyHierarchy(*child, &g);
  return g;
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
  return copy(original, parent, false);
}

GameObject& World::copyAsTemplate(const GameObject& original, GameObject* parent) {
  return copy(original, parent, true);
}

GameObject& World::copy(const GameObject& original, GameObject* parent, bool asTemplate) {
  detail::CopyRecorder recorder;
  detail::CopyRecorder* previous = detail::activeCopyRecorder();
  // While this recorder is active, the handles copied along with the components are collected in
  // it, to be redirected below. The previous one is kept so that a copy made during another copy
  // hands control back to it.
  detail::activeCopyRecorder() = &recorder;
  GameObject* copyRoot = nullptr;
  try {
    copyRoot = &copyHierarchy(original, nullptr);
  } catch (...) {
    // The recorder lives on this stack frame, so the global pointer must be put back before the
    // exception leaves.
    detail::activeCopyRecorder() = previous;
    throw;
  }
  detail::activeCopyRecorder() = previous;

  // Handles that point inside the original now point at the copies.
  std::unordered_map<const detail::Anchor*, std::shared_ptr<detail::Anchor>> remap;
  std::vector<GameObject*> from, to;
  collectSubtree(const_cast<GameObject&>(original), from);
  collectSubtree(*copyRoot, to);
  // Both walks skip nothing but destroyed components, in the same order.
  for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) {
    remap[from[i]->anchor().get()] = to[i]->anchor();
    std::size_t k = 0;
    for (auto& c : from[i]->components_) {
      if (c->destroyRequested()) continue;
      remap[c->anchor().get()] = to[i]->components_[k++]->anchor();
    }
  }
  for (detail::RefBase* ref : recorder.refs) {
    auto it = remap.find(ref->anchor.get());
    // A handle to something outside the copied hierarchy is not in the map and keeps its target.
    if (it != remap.end()) ref->anchor = it->second;
  }

  if (parent) {
    copyRoot->parent_ = parent;
    parent->children_.push_back(copyRoot);
  }
  for (auto* g : to) {
    // Replaces the template flag and scene that copyHierarchy gave each object, now that the real
    // destination is known.
    g->template_ = asTemplate || (parent && parent->template_);
    g->scene_ = parent ? parent->scene_ : sceneSerial_;
  }
  for (auto* g : to)
    for (auto& c : g->components_) components_.push_back({c.get(), 0});
  startsDue_ = true;
  // The first point at which callbacks of the copy can run; by now its handles, parent and
  // component entries are set.
  refreshActive(*copyRoot);
  return *copyRoot;
}

GameObject& World::instantiate(const GameObject& original, const Vec3& position,
                               const Quat& rotation, GameObject* parent) {
  GameObject& g = instantiate(original, parent);
  // If the copy is active, its created and enabled callbacks have already run with the original's
  // local position; only the start callback, which comes in a frame, sees the new one.
  g.transform().setPosition(position);
  g.transform().setRotation(rotation);
  return g;
}

void World::destroy(GameObject& object, float delay) {
  if (delay > 0) {
    // The delay counts in game time, so a time scale of 0 holds it. The object is not marked as
    // requested until the delay is over, and searches still find it.
    delayedDestroys_.push_back({Ref<Object>(static_cast<Object*>(&object)), time_.time + delay});
    return;
  }
  if (object.destroyRequested_) return;
  // Marks the object at once, so searches and frame callbacks skip it and a second request does
  // not queue it again. Its memory stays until the queue is processed.
  object.destroyRequested_ = true;
  destroyQueue_.push_back(Ref<Object>(static_cast<Object*>(&object)));
}

void World::destroy(Component& component, float delay) {
  if (delay > 0) {
    delayedDestroys_.push_back({Ref<Object>(static_cast<Object*>(&component)), time_.time + delay});
    return;
  }
  if (component.destroyRequested_) return;
  component.destroyRequested_ = true;
  destroyQueue_.push_back(Ref<Object>(static_cast<Object*>(&component)));
}

void World::dontDestroyOnLoad(GameObject& object) {
  // Climbs to the root because unloading looks at roots only: marking just a child would not save
  // it when its root is destroyed.
  GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  scratch_.clear();
  collectSubtree(*root, scratch_);
  for (auto* g : scratch_) g->scene_ = kPersistentScene;
}

bool World::survivesLoads(const GameObject& object) const {
  return object.scene_ == kPersistentScene;
}

GameObject* World::findWithTag(std::string_view tag) const {
  // Templates are never active, so this test leaves them out too. The first match is the oldest
  // object, as new ones are appended.
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && sameName(o->tag_, tag) && !o->destroyRequested_) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && sameName(o->tag_, tag) && !o->destroyRequested_)
      out.push_back(o.get());
  return out;
}

GameObject* World::findRoot(std::string_view name) const {
  // Unlike the tag searches, this also finds inactive roots.
  for (auto& o : objects_)
    if (!o->parent_ && !o->template_ && o->name_ == name && !o->destroyRequested_) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->parent_ && !o->template_ && !o->destroyRequested_) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> World::objects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->template_ && !o->destroyRequested_) out.push_back(o.get());
  return out;
}

// ---------------------------------------------------------------- lifecycle

void World::componentAttached(Component& c) {
  components_.push_back({&c, 0});
  startsDue_ = true;
  if (c.owner_->activeInHierarchy_) activateComponent(c);
}

void World::activateComponent(Component& c) {
  startsDue_ = true;
  GameObject& g = *c.owner_;
  // Runs once in a component's life, when its object first becomes active, even if the component
  // itself is disabled.
  if (!c.created_) {
    c.created_ = true;
    c.onCreated();
  }
  // The created callback may have changed things; check again.
  if (c.enabled_ && !c.live_ && g.activeInHierarchy_ && !c.destroyRequested_) {
    // Set before the callback, so that a nested activation does not report the component as
    // enabled twice.
    c.live_ = true;
    c.onEnabled();
  }
}

void World::deactivateComponent(Component& c) {
  // Only a component that was told it is enabled is told that it is disabled, which keeps the two
  // callbacks in pairs.
  if (c.live_) {
    c.live_ = false;
    c.onDisabled();
  }
}

void World::setComponentEnabled(Component& c, bool enabled) {
  c.enabled_ = enabled;
  startsDue_ = true;
  // Without an owner, or on an inactive object, only the flag is kept; activation reads it later.
  if (!c.owner_ || !c.owner_->activeInHierarchy_) return;
  if (enabled) {
    activateComponent(c);
  } else {
    deactivateComponent(c);
  }
}

void World::refreshActive(GameObject& g) {
  bool active = !g.template_ && g.activeSelf_ && (!g.parent_ || g.parent_->activeInHierarchy_);
  if (active == g.activeInHierarchy_) {
    // The object's own state is unchanged, so only children whose stored state disagrees with what
    // it should be are visited, such as one just added or switched.
    for (auto* child : g.children_)
      if (child->activeInHierarchy_ != (active && child->activeSelf_)) refreshActive(*child);
    return;
  }
  // Stored before the callbacks, so that they and any nested refresh see the new state.
  g.activeInHierarchy_ = active;
  startsDue_ = true;
  // Index loops: callbacks may add components or children.
  for (std::size_t i = 0; i < g.components_.size(); ++i) {
    Component& c = *g.components_[i];
    if (g.activeInHierarchy_ != active) break;  // a callback flipped it back
    if (active) {
      activateComponent(c);
    } else {
      deactivateComponent(c);
      // Happens only when the object goes inactive: disabling a single component through
      // setComponentEnabled leaves its routines running.
      scheduler_.stopAllOf(c);  // routines end with their object's activity
    }
  }
  for (std::size_t i = 0; i < g.children_.size(); ++i) refreshActive(*g.children_[i]);
}

void World::processDestroys() {
  for (auto& d : delayedDestroys_) {
    // Skips targets that are already gone, whose entries are erased below, and those not yet due.
    if (!d.target || time_.time < d.at) continue;
    Object* o = d.target.get();
    if (auto* g = dynamic_cast<GameObject*>(o)) {
      destroy(*g);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
      destroy(*c);
    }
    // An empty target marks the entry as handled, and the erase after the loop drops it.
    d.target.reset();
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });

  // Callbacks of the destroyed may request more destruction; keep going until none is left.
  for (int guard = 0; !destroyQueue_.empty() && guard < 64; ++guard) {
    std::vector<Ref<Object>> queue;
    // The batch is moved out first, so requests made by callbacks go to a fresh queue and not into
    // the one being walked. After 64 rounds the rest waits for the next call.
    queue.swap(destroyQueue_);
    for (auto& ref : queue) {
      Object* o = ref.get();
      if (!o) continue;
      if (auto* g = dynamic_cast<GameObject*>(o)) {
        destroyNow(*g);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        destroyComponentNow(*c);
      }
    }
  }
  removeDead();
}

void World::destroyNow(GameObject& root) {
  if (root.dead_) return;  // already gone with an ancestor
  std::vector<GameObject*> subtree;
  collectSubtree(root, subtree);
  for (auto* g : subtree) {
    g->destroyRequested_ = true;
    // The whole subtree is marked and disabled in this first pass, so by the time the first
    // destroyed callback runs, each component in it has had its disabled callback.
    g->dead_ = true;
    for (auto& c : g->components_) {
      deactivateComponent(*c);
      scheduler_.forget(*c);
    }
  }
  for (auto* g : subtree)
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      Component& c = *g->components_[i];
      if (c.created_) c.onDestroyed();
      scheduler_.forget(c);  // routines started from a destroyed callback go too
    }
  // Only the link to the parent is cut here. The objects stay in memory until removeDead, so
  // pointers held by the current batch remain usable.
  if (root.parent_) std::erase(root.parent_->children_, &root);
  root.parent_ = nullptr;
  anyDead_ = true;
}

void World::destroyComponentNow(Component& c) {
  if (c.owner_->dead_) return;  // went with its object
  deactivateComponent(c);
  scheduler_.forget(c);
  if (c.created_) c.onDestroyed();
  scheduler_.forget(c);
  // The entry is emptied now and erased later by removeDead, so the positions of the other entries
  // do not shift here.
  for (Attached& a : components_)
    if (a.component == &c) a.component = nullptr;
  componentsDirty_ = true;
  auto& list = c.owner_->components_;
  // Erasing the owning pointer frees the component, so nothing may touch it after this.
  std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void World::removeDead() {
  if (anyDead_) {
    // Must come before the objects are erased, because the test reads each component's owner.
    for (Attached& a : components_)
      if (a.component && a.component->owner_->destroyRequested_) a.component = nullptr;
    std::erase_if(objects_,
                  [](const std::unique_ptr<GameObject>& o) { return o->destroyRequested_; });
    anyDead_ = false;
    componentsDirty_ = true;
  }
  if (componentsDirty_) std::erase_if(components_, [](const Attached& a) { return !a.component; });
  componentsDirty_ = false;
}

void World::unloadActiveScene() {
  for (auto& o : objects_)
    if (!o->parent_ && o->scene_ != kPersistentScene && !o->destroyRequested_) destroy(*o);
  processDestroys();
}

bool World::loadSceneNow(const std::string& name) {
  int index = scenes_.indexOf(name);
  if (index < 0) return false;
  scenes_.pending_.clear();
  unloadActiveScene();
  // Raised after the old scene is gone and before the new one is built, so objects made by the
  // build carry the new number.
  ++sceneSerial_;
  scenes_.active_ = name;
  if (scenes_.scenes_[index].build) scenes_.scenes_[index].build(*this);
  return true;
}

void World::setApplicationPaused(bool paused) {
  paused_ = paused;
  // The count is fixed beforehand, so components attached by one of these callbacks are not told.
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = components_[i].component; c && c->isActiveAndEnabled())
      c->onApplicationPause(paused);
}

void World::addSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
  int order = system->order();
  // Inserts before the first system with a greater order, so equal orders keep the order of
  // adding: a second 10 added to 10, 20 goes between them.
  auto it = std::find_if(systems_.begin(), systems_.end(),
                         [&](const SystemEntry& e) { return e.system->order() > order; });
  systems_.insert(it, SystemEntry{type, std::move(system)});
}

// ---------------------------------------------------------------- the frame

namespace {
inline bool runs(const Component* c) {
  return c && c->enabled() && c->gameObject().activeInHierarchy() && !c->destroyRequested();
}
}  // namespace

template <class Call>
void World::runEveryFrame(std::uint8_t hook, Call call) {
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A copy, because the callback may attach components and make the list reallocate.
    const Attached a = components_[i];
    // One comparison tests two bits: the started bit must be set and the hook's bit clear. A
    // component that has not started, or whose hook is known to be empty, is passed over without
    // being read.
    if ((a.known & (hook | kKnownStarted)) != kKnownStarted || !runs(a.component)) continue;
    call(*a.component);
    // An empty default notes itself on the component; the entry learns it (unless the
    // callback destroyed its own component).
    if (Component* c = components_[i].component) components_[i].known |= c->emptyHooks_;
  }
}

void World::fixedStep() {
  time_.inFixedStep = true;
  float frameDelta = time_.deltaTime;
  // Physics callbacks read the fixed step as their delta time; the frame's own value is put back
  // afterwards.
  time_.deltaTime = Time::kFixedStep;
  runEveryFrame(Component::kNoFixedUpdate, [](Component& c) { c.onFixedUpdate(); });
  for (std::size_t i = 0; i < systems_.size(); ++i)
    systems_[i].system->fixedStep(*this, Time::kFixedStep);
  time_.deltaTime = frameDelta;
  time_.inFixedStep = false;
}

void World::step(float realDt) {
  if (realDt < 0) realDt = 0;
  time_.unscaledDeltaTime = realDt;
  time_.realTime += realDt;
  // The cut comes before the scaling: a stall of 1 s at time scale 2 gives about 0.67 s of game
  // time, while the real clock above still counts the full second.
  float dt = std::min(realDt, Time::kMaxFrameTime) * time_.timeScale;
  time_.deltaTime = dt;
  time_.time += dt;
  ++time_.frameCount;

  // 1. Physics steps for the game time that has passed.
  fixedAccumulator_ += dt;
  // What is left over carries to the next frame: 0.05 s runs two steps and keeps about 0.01. The
  // small tolerance lets a step run when rounding leaves the sum just short of it.
  while (fixedAccumulator_ >= Time::kFixedStep - 1e-9) {
    fixedAccumulator_ -= Time::kFixedStep;
    time_.fixedTime += Time::kFixedStep;
    fixedStep();
  }

  // 2. Input.
  input_.sample();

  // 3. Before-first-frame callbacks.
  // Only a frame after a component was attached, enabled or activated can have one to start.
  const std::size_t n = components_.size();
  const bool startsDue = startsDue_;
  // Cleared before the loop, so that a start callback which attaches or enables something sets it
  // again for the next frame.
  startsDue_ = false;
  for (std::size_t i = 0; startsDue && i < n; ++i) {
    if (components_[i].known & kKnownStarted) continue;
    Component* c = components_[i].component;
    if (c && !c->started_ && runs(c)) {
      // Set before the callback, so it runs once only. A component that is inactive or disabled
      // now is left unstarted, and enabling it later makes this loop run again.
      c->started_ = true;
      c->onStart();
    }
    // The world learns it once the component has started (its start may have destroyed it).
    if (components_[i].component && components_[i].component->started_)
      components_[i].known |= kKnownStarted;
  }

  // 4. Every-frame callbacks (components created this frame wait for their first frame).
  runEveryFrame(Component::kNoUpdate, [](Component& c) { c.onUpdate(); });

  // 5. Routines, delayed calls, tweens.
  scheduler_.tick(time_.time, time_.frameCount);
  // Systems tick after the routines, so they work with what the update callbacks and routines
  // changed in this frame.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->frameTick(*this, dt);

  // 6. After-every-frame callbacks.
  runEveryFrame(Component::kNoLateUpdate, [](Component& c) { c.onLateUpdate(); });
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->lateTick(*this, dt);

  // 7. Drawing.
  if (drawHook_) drawHook_(*this);

  // 8. End-of-frame routines.
  scheduler_.endOfFrame(time_.time, time_.frameCount);

  // 9. Deferred destruction, then a requested scene load.
  processDestroys();
  if (scenes_.loadPending()) {
    // Copied because loadSceneNow takes the name by reference and clears the pending one before it
    // stores the name as active.
    std::string name = scenes_.pending_;
    loadSceneNow(name);
  }
}

}  // namespace soak
