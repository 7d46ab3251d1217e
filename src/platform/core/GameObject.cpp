/*
 * Maintains the object tree, the active flag and the list of owned components. Parent and child
 * links are plain pointers kept in step on both sides, and a child's place in its parent's list is
 * its sibling index. Changes that can affect whether objects are active are followed by a call to
 * the world, made once the links or flags are already updated.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/World.h"

namespace soak {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->refreshActive(*this);
}

GameObject* GameObject::findChild(std::string_view name) const {
  for (auto* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  // `isChildOf` does not count an object as its own child, so `this` is tested separately. A
  // refused move leaves everything as it was.
  if (parent && (parent == this || parent->isChildOf(*this))) return;  // no cycles
  // The world pose has to be read before relinking, because afterwards it would be worked out
  // under the new parent.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  Vec3 scale = transform_.lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    if (!template_) scene_ = parent_->scene_;
  }
  if (keepWorld) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    transform_.setLossyScale(scale);
  }
  // The new ancestors may differ in active state from the old ones, so this runs even when the
  // object's own flag is unchanged.
  world_->refreshActive(*this);
}

int GameObject::siblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void GameObject::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // Taking the object out first makes the index count among the others: in A, B, C, moving A to 1
  // gives B, A, C. An index of 9 is clamped to 2, the end.
  std::erase(siblings, this);
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

bool GameObject::isChildOf(const GameObject& ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

std::string GameObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The owner is set and the component stored before the world hears of it, so `gameObject()` and
  // `world()` already work by then. The reference stays valid because moving the unique_ptr does
  // not move the component.
  c.owner_ = this;
  components_.push_back(std::move(component));
  world_->componentAttached(c);
  return c;
}

Component* GameObject::getComponentByName(std::string_view typeName) const {
  // Components awaiting destruction are still in the list and are skipped, so a later one of the
  // same type can be found.
  for (auto& c : components_)
    if (c->typeName() == typeName && !c->destroyRequested()) return c.get();
  return nullptr;
}

}  // namespace soak
