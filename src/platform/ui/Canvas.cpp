/*
 * Turns the world's current screen size into a scale for an interface, and uses it to size the
 * canvas and place its root object. The setters check or clamp their input so that the scale stays
 * usable as a divisor. Scale and size are recomputed on each call rather than cached, so a changed
 * screen shows up at the next read. Enabling and disabling the component registers and unregisters
 * it with the UI system.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

namespace soak {

void Canvas::setSortOrder(int order) {
  if (order == sortOrder_) return;
  sortOrder_ = order;
  if (auto* ui = world().findSystem<UiSystem>()) ui->canvasOrderChanged(*this);
}

void Canvas::setReferenceResolution(Vec2 resolution) {
  // The negated comparison also rejects NaN, which `x <= 0` would let through. Both sides are
  // later divisors inside a logarithm.
  if (!(resolution.x > 0) || !(resolution.y > 0) || !std::isfinite(resolution.x) ||
      !std::isfinite(resolution.y))
    format::throwInvalidArgument({"Canvas: reference resolution must be positive"});
  referenceResolution_ = resolution;
}

void Canvas::setMatchWidthOrHeight(float match) {
  // NaN is handled first because std::clamp would return it unchanged.
  match_ = std::isnan(match) ? 0.0f : std::clamp(match, 0.0f, 1.0f);
}

void Canvas::setConstantScale(float scale) {
  if (!(scale > 0) || !std::isfinite(scale))
    format::throwInvalidArgument({"Canvas: constant scale must be positive"});
  constantScale_ = scale;
}

float Canvas::scaleFactor() const {
  if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScale_;
  const Screen& s = world().screen();
  // An empty screen has no logarithm to blend, so the scale falls back to 1 and size() can still
  // divide by it.
  if (s.width <= 0 || s.height <= 0) return 1;
  // Blending logarithms gives a geometric mean: a 1080 x 2400 screen against 1080 x 1920 has
  // ratios 1 and 1.25, so a match of 0.5 yields about 1.118, the square root of 1.25.
  const float w = std::log2(static_cast<float>(s.width) / referenceResolution_.x);
  const float h = std::log2(static_cast<float>(s.height) / referenceResolution_.y);
  return std::exp2(w + (h - w) * match_);
}

Vec2 Canvas::size() const {
  const Screen& s = world().screen();
  const float k = scaleFactor();
  return Vec2{static_cast<float>(s.width) / k, static_cast<float>(s.height) / k};
}

bool Canvas::isRoot() const {
  return gameObject().parent() == nullptr;
}

void Canvas::applyRootLayout() const {
  if (!isRoot()) return;
  const Screen& s = world().screen();
  Transform& t = gameObject().transform();
  const float k = scaleFactor();
  const Vec3 p = t.localPosition();
  // The local z is carried over, so depth set on the root survives the layout.
  t.setLocalPosition(
      Vec3{static_cast<float>(s.width) * 0.5f, static_cast<float>(s.height) * 0.5f, p.z});
  t.setLocalScale(Vec3{k, k, k});
}

void Canvas::onCreated() {
  RectTransform::ensureOn(gameObject());
}

void Canvas::onEnabled() {
  UiSystem::of(world()).registerCanvas(*this);
}

void Canvas::onDisabled() {
  UiSystem::of(world()).unregisterCanvas(*this);
}

void Canvas::reflect(TypeBuilder<Canvas>& t) {
  t.property<int>("sortOrder", &Canvas::sortOrder, &Canvas::setSortOrder)
      .property<ScaleMode>(
          "scaleMode", &Canvas::scaleMode,
          [](Canvas& c, const ScaleMode& m) {
            c.setScaleMode(detail::namedUiEnum(m, 2, "0 ConstantPixelSize, 1 ScaleWithScreenSize"));
          })
      .property<Vec2>("referenceResolution", &Canvas::referenceResolution,
                      &Canvas::setReferenceResolution)
      .property<float>("matchWidthOrHeight", &Canvas::matchWidthOrHeight,
                       &Canvas::setMatchWidthOrHeight)
      .property<float>("constantScale", &Canvas::constantScale, &Canvas::setConstantScale)
      .property<float>("scaleFactor", &Canvas::scaleFactor)
      .property<Vec2>("size", &Canvas::size)
      .property<bool>("isRoot", &Canvas::isRoot);
}

}  // namespace soak
