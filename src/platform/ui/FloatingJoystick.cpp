/*
 * Turns a finger's screen position, or a direction set from code, into a stick direction of
 * limited length. Touch calls record where the finger went down and where it is now, and
 * direction() derives the result from those points on each read. External input shares the pressed
 * state with the finger but takes precedence, and touch calls are ignored while it is set. Press
 * and release go through two private methods that change the state before running the listeners.
 */
#include "platform/ui/FloatingJoystick.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

namespace soak {

namespace {
Vec2 clampLength(Vec2 v) {
  const float len = std::sqrt(v.x * v.x + v.y * v.y);
  // This also covers a square that overflows to infinity, where dividing by the length would give
  // no usable direction. A finite (3, 4) has length 5 and becomes (0.6, 0.8).
  if (!std::isfinite(len)) return Vec2{0, 0};
  return len > 1 ? v / len : v;
}
}  // namespace

void FloatingJoystick::setRadius(float radius) {
  if (!(radius > 0) || !std::isfinite(radius))
    format::throwInvalidArgument({"FloatingJoystick: radius must be positive"});
  radius_ = radius;
}

void FloatingJoystick::setDeadZone(float deadZone) {
  deadZone_ = std::isnan(deadZone) ? 0.0f : std::clamp(deadZone, 0.0f, 1.0f);
}

float FloatingJoystick::pixelRadius() const {
  const Canvas* c = gameObject().getComponentInParent<Canvas>();
  // Without a canvas above, one canvas unit counts as one pixel.
  return radius_ * (c ? c->scaleFactor() : 1.0f);
}

Vec2 FloatingJoystick::direction() const {
  Vec2 d{0, 0};
  if (external_) {
    d = clampLength(*external_);
  } else if (pressed_) {
    // With a pixel radius of 150, a finger 75 pixels right of the base reads as (0.5, 0), and one
    // 300 pixels right reads as (1, 0).
    d = clampLength((fingerPx_ - basePx_) / pixelRadius());
  }
  // The dead zone cuts off without rescaling: at 0.2, a length of 0.19 reads as zero while 0.21
  // stays 0.21.
  if (deadZone_ > 0 && std::sqrt(d.x * d.x + d.y * d.y) < deadZone_) return Vec2{0, 0};
  return d;
}

bool FloatingJoystick::coversScreen() const {
  return RectTransform::of(gameObject()) == nullptr;
}

void FloatingJoystick::moveTo(const Ref<GameObject>& target, Vec2 pixels) const {
  if (GameObject* g = target.get()) {
    const Vec3 p = g->transform().position();
    g->transform().setPosition(Vec3{pixels.x, pixels.y, p.z});
  }
}

void FloatingJoystick::showBase(bool shown) const {
  if (!hideBase_) return;
  if (GameObject* g = base.get()) g->setActive(shown);
}

void FloatingJoystick::press() {
  pressed_ = true;
  onPressed.invoke(gameObject());
}

void FloatingJoystick::release() {
  // The state is cleared before the listeners run, so a listener that reads the stick sees it
  // released.
  pressed_ = false;
  fingerDown_ = false;
  showBase(false);
  moveTo(handle, basePx_);
  onReleased.invoke(gameObject());
}

void FloatingJoystick::touchBegan(Vec2 pixels) {
  if (external_ || pressed_ || !isActiveAndEnabled()) return;
  fingerDown_ = true;
  basePx_ = pixels;
  // Starting both points at the same place makes the direction zero until the finger moves.
  fingerPx_ = pixels;
  moveTo(base, pixels);
  showBase(true);
  // The handle is placed after the base because moving the base would carry along a handle
  // parented to it.
  moveTo(handle, pixels);
  press();
}

void FloatingJoystick::touchMoved(Vec2 pixels) {
  if (!fingerDown_ || external_) return;
  fingerPx_ = pixels;
  const float r = pixelRadius();
  // The offset is scaled to stick units, limited to length 1 and scaled back, so the picture stops
  // at the rim while fingerPx_ keeps the real finger position.
  moveTo(handle, basePx_ + clampLength((pixels - basePx_) / r) * r);
}

void FloatingJoystick::touchEnded() {
  if (!fingerDown_ || external_) return;
  release();
}

void FloatingJoystick::setExternalInput(Vec2 dir) {
  if (!std::isfinite(dir.x) || !std::isfinite(dir.y))
    format::throwInvalidArgument({"FloatingJoystick: external input must be finite"});
  fingerDown_ = false;  // the external input takes over from any finger
  external_ = dir;
  // If a finger already held the stick, the press simply carries on and onPressed does not run a
  // second time.
  if (!pressed_) press();
}

void FloatingJoystick::clearExternalInput() {
  if (!external_) return;
  // The finger flag was dropped when the input was set, so a finger still on the screen does not
  // resume control; a new touchBegan is needed.
  external_.reset();
  if (pressed_) release();
}

void FloatingJoystick::onEnabled() {
  UiSystem::of(world()).registerJoystick(*this);
}

void FloatingJoystick::onStart() {
  // External input may have pressed the stick before the start, in which case the base is left as
  // it is.
  if (!pressed_) showBase(false);
}

void FloatingJoystick::onDisabled() {
  UiSystem::of(world()).unregisterJoystick(*this);
  external_.reset();
  if (pressed_) release();
}

void FloatingJoystick::reflect(TypeBuilder<FloatingJoystick>& t) {
  using J = FloatingJoystick;
  t.field("base", &J::base)
      .field("handle", &J::handle)
      .property<float>("radius", &J::radius, &J::setRadius)
      .property<float>("deadZone", &J::deadZone, &J::setDeadZone)
      .property<bool>("hideBaseWhenReleased", &J::hideBaseWhenReleased,
                      &J::setHideBaseWhenReleased);
  detail::bindingList(t, "onPressed", &J::onPressed);
  detail::bindingList(t, "onReleased", &J::onReleased);
  t.property<Vec2>("direction", &J::direction)
      .property<float>("horizontal", &J::horizontal)
      .property<float>("vertical", &J::vertical)
      .property<bool>("isPressed", &J::isPressed)
      .property<Vec2>("basePosition", &J::basePosition)
      .property<bool>("hasExternalInput", &J::hasExternalInput)
      .op("SetExternalInput", &J::setExternalInput)
      .op("ClearExternalInput", &J::clearExternalInput);
}

}  // namespace soak
