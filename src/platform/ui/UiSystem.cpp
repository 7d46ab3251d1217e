/*
 * Routes the pointer to interface controls and runs the layout pass, over lists in which the
 * components register themselves. frameTick turns the input state into beginPress, movePress and
 * endPress, which share the press fields: beginPress picks at most one button, text field or
 * joystick, and the other two act on whichever is set. Picking goes through hitTest, which
 * searches the canvases from last to first with hitIn and passes the element found to resolve. The
 * lists hold plain pointers, so a component has to unregister before it is destroyed.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextLabel.h"

namespace soak {

namespace {

// A disabled component counts as missing, so callers need only one null test.
template <class T>
T* enabledComponent(const GameObject& g) {
  T* c = g.getComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

/// Whether an element takes taps by itself.
bool takesTaps(const GameObject& g) {
  if (auto* i = enabledComponent<Image>(g); i && i->raycastTarget()) return true;
  if (auto* t = enabledComponent<TextLabel>(g); t && t->raycastTarget()) return true;
  return enabledComponent<Button>(g) || enabledComponent<TextInput>(g) ||
         enabledComponent<FloatingJoystick>(g);
}

template <class T>
void eraseOne(std::vector<T*>& v, T* item) {
  auto it = std::find(v.begin(), v.end(), item);
  if (it != v.end()) v.erase(it);
}

}  // namespace

UiSystem& UiSystem::of(World& world) {
  UiSystem& ui = world.system<UiSystem>();
  ui.world_ = &world;
  return ui;
}

// ---------------------------------------------------------------- registration

void UiSystem::insertCanvas(Canvas& canvas) {
  // After every canvas of the same or a lower order: equal orders keep activation order.
  auto it = std::find_if(canvases_.begin(), canvases_.end(),
                         [&](const Canvas* c) { return c->sortOrder() > canvas.sortOrder(); });
  // With orders 0, 1, 1, 3, a new canvas of order 1 goes in just before the 3; when no order is
  // higher, it goes at the end.
  canvases_.insert(it, &canvas);
}

void UiSystem::registerCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
    insertCanvas(canvas);
}

void UiSystem::unregisterCanvas(Canvas& canvas) {
  eraseOne(canvases_, &canvas);
}

void UiSystem::canvasOrderChanged(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) return;
  // Taking it out first keeps the list free of duplicates. The canvas then lands behind others of
  // equal order, even if its own order did not change.
  eraseOne(canvases_, &canvas);
  insertCanvas(canvas);
}

void UiSystem::registerRect(RectTransform& rect) {
  if (std::find(rects_.begin(), rects_.end(), &rect) == rects_.end()) rects_.push_back(&rect);
}

void UiSystem::unregisterRect(RectTransform& rect) {
  eraseOne(rects_, &rect);
}

void UiSystem::registerJoystick(FloatingJoystick& joystick) {
  if (std::find(joysticks_.begin(), joysticks_.end(), &joystick) == joysticks_.end())
    joysticks_.push_back(&joystick);
}

void UiSystem::unregisterJoystick(FloatingJoystick& joystick) {
  eraseOne(joysticks_, &joystick);
}

// ---------------------------------------------------------------- selection

void UiSystem::setSelected(GameObject* control) {
  GameObject* previous = selected_.get();
  // The new selection is stored before the old field ends editing, so code run by endEdit already
  // reads it. Selecting the same control again leaves its editing alone.
  selected_ = Ref<GameObject>(control);
  if (previous && previous != control)
    if (auto* input = previous->getComponent<TextInput>()) input->endEdit();
}

// ---------------------------------------------------------------- hit testing

GameObject* UiSystem::hitIn(GameObject& node, Vec2 pixels) const {
  // Returning before the children are visited closes the whole subtree to taps, not just this
  // node.
  if (!node.activeInHierarchy() || node.destroyRequested()) return nullptr;
  if (auto* group = enabledComponent<CanvasGroup>(node); group && !group->blocksRaycasts())
    return nullptr;
  // Later children are drawn over earlier ones, and children over their parent.
  const auto& children = node.children();
  for (std::size_t i = children.size(); i-- > 0;)
    if (GameObject* hit = hitIn(*children[i], pixels)) return hit;
  // The node's own rectangle is tested only after its children, so a child sticking out of its
  // parent can still be hit.
  if (const RectTransform* rect = RectTransform::of(node))
    if (takesTaps(node) && rect->containsScreenPoint(pixels)) return &node;
  return nullptr;
}

// For a plain label inside a button, `element` is the label and `button` the ancestor. The walk
// stops at the first control, and on an object with several the button wins, then the text field.
UiHit UiSystem::resolve(GameObject* element) const {
  UiHit hit;
  hit.element = element;
  // The nearest control at or above the element takes the tap.
  for (GameObject* g = element; g; g = g->parent()) {
    if (auto* b = enabledComponent<Button>(*g)) {
      hit.button = b;
      break;
    }
    if (auto* t = enabledComponent<TextInput>(*g)) {
      hit.input = t;
      break;
    }
    if (auto* j = enabledComponent<FloatingJoystick>(*g)) {
      hit.joystick = j;
      break;
    }
  }
  return hit;
}

UiHit UiSystem::hitTest(Vec2 pixels) const {
  for (std::size_t i = canvases_.size(); i-- > 0;) {
    Canvas* c = canvases_[i];
    if (!c->isRoot()) continue;  // laid out and hit inside its root canvas
    if (GameObject* hit = hitIn(c->gameObject(), pixels)) return resolve(hit);
  }
  return UiHit{};
}

bool UiSystem::isPointerOverUi() const {
  if (!world_) return false;
  return hitTest(world_->input().pointerPosition()).element != nullptr;
}

bool UiSystem::pressStartedOverUi() const {
  if (!world_) return false;
  const Input& in = world_->input();
  const std::uint64_t frame = world_->time().frameCount;
  // A caller may ask before frameTick has handled this frame's press, so the hit test is made
  // here, once per frame. Later frames reuse the answer until the next press.
  if (in.pointerPressed() && pressFrame_ != frame) {
    pressOverUi_ = hitTest(in.pointerPosition()).element != nullptr;
    pressFrame_ = frame;
  }
  return pressOverUi_;
}

const Button* UiSystem::heldButton() const {
  return pressButton_.get();
}

// ---------------------------------------------------------------- routing

void UiSystem::beginPress(Vec2 pixels) {
  const UiHit hit = hitTest(pixels);
  pressOverUi_ = hit.element != nullptr;
  pressFrame_ = world_->time().frameCount;
  pressButton_.reset();
  pressInput_.reset();
  pressJoystick_.reset();
  pressInside_ = false;
  if (hit.button) {
    // The check sits inside the branch so that a button refusing the press still uses it up, and
    // no joystick gets it.
    if (hit.button->canPress()) pressButton_ = Ref<Button>(hit.button);
  } else if (hit.input) {
    if (hit.input->canEdit()) pressInput_ = Ref<TextInput>(hit.input);
  } else if (hit.joystick) {
    pressJoystick_ = Ref<FloatingJoystick>(hit.joystick);
  } else if (!hit.element) {
    // The first free full-screen joystick in registration order takes the press.
    for (FloatingJoystick* j : joysticks_)
      if (j->coversScreen() && j->isActiveAndEnabled() && !j->isPressed()) {
        pressJoystick_ = Ref<FloatingJoystick>(j);
        break;
      }
  }
  pressInside_ = pressButton_ || pressInput_ || pressJoystick_;
  if (FloatingJoystick* j = pressJoystick_.get()) j->touchBegan(pixels);
}

void UiSystem::movePress(Vec2 pixels) {
  // Recomputed on every move, so sliding off a button and back on before release still fires it.
  if (const Button* b = pressButton_.get()) {
    const RectTransform* r = RectTransform::of(b->gameObject());
    pressInside_ = r && b->gameObject().activeInHierarchy() && r->containsScreenPoint(pixels);
  } else if (const TextInput* t = pressInput_.get()) {
    const RectTransform* r = RectTransform::of(t->gameObject());
    pressInside_ = r && t->gameObject().activeInHierarchy() && r->containsScreenPoint(pixels);
  } else if (FloatingJoystick* j = pressJoystick_.get()) {
    j->touchMoved(pixels);
  }
}

void UiSystem::endPress(Vec2 pixels) {
  // Brings `pressInside_` up to date with the release point before it is read.
  movePress(pixels);
  Button* button = pressButton_.get();
  TextInput* input = pressInput_.get();
  FloatingJoystick* joystick = pressJoystick_.get();
  const bool inside = pressInside_;
  // Clear first: what the tap runs may look at the press state or press again.
  pressButton_.reset();
  pressInput_.reset();
  pressJoystick_.reset();
  pressInside_ = false;
  if (button && inside) button->press();
  if (input && inside) input->focus();
  // A joystick is told of the release wherever the pointer is, since it must not stay pressed.
  if (joystick) joystick->touchEnded();
}

void UiSystem::frameTick(World& world, float /*dt*/) {
  world_ = &world;
  const Input& in = world.input();
  const Vec2 p = in.pointerPosition();
  // These are separate tests in this order, so a press and release reported in the same frame
  // still begin and end properly.
  if (in.pointerPressed()) beginPress(p);
  if (in.pointerHeld()) movePress(p);
  if (in.pointerReleased()) endPress(p);
}

void UiSystem::lateTick(World& world, float /*dt*/) {
  world_ = &world;
  // Canvases go first, so that rectangles refresh after the root layouts are applied.
  for (Canvas* c : canvases_) c->applyRootLayout();
  for (RectTransform* r : rects_) r->refreshLayout();
}

}  // namespace soak
