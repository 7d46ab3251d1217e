/*
 * Computes an element's size and keeps its Transform in step with its parent's rectangle. Nearly
 * everything goes through sync(), which first lays out the ancestors by way of parentFrame(), then
 * shifts the local position by however far the anchor point has moved since the last layout. The
 * offset and parent used last time are remembered for that comparison, which is why const getters
 * can still move the Transform. On a root object with a canvas, the canvas dictates position, size
 * and pivot instead.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace soak {

namespace {
void requireFinite(Vec2 v, const char* what) {
  // A NaN let in here would spread through the offset into the Transform's position, and later
  // shifts could not remove it.
  if (!std::isfinite(v.x) || !std::isfinite(v.y))
    format::throwInvalidArgument({"RectTransform: ", what, " must be finite"});
}
}  // namespace

RectTransform* RectTransform::of(const GameObject& object) {
  return object.getComponent<RectTransform>();
}

RectTransform& RectTransform::ensureOn(GameObject& object) {
  if (auto* r = object.getComponent<RectTransform>()) return *r;
  return object.addComponent<RectTransform>();
}

void RectTransform::onEnabled() {
  UiSystem::of(world()).registerRect(*this);
}

void RectTransform::onDisabled() {
  UiSystem::of(world()).unregisterRect(*this);
}

bool RectTransform::drivenByCanvas() const {
  const GameObject& g = gameObject();
  return !g.parent() && g.getComponent<Canvas>() != nullptr;
}

RectTransform::Frame RectTransform::parentFrame() const {
  const GameObject* parent = gameObject().parent();
  if (parent) {
    // Calling sync() on the parent recurses up the hierarchy, so the parent's size is current
    // before this element uses it.
    if (const RectTransform* p = parent->getComponent<RectTransform>())
      return Frame{p->sync(), p->pivot()};
    if (!parent->parent())
      if (const Canvas* c = parent->getComponent<Canvas>()) {
        c->applyRootLayout();
        return Frame{c->size(), Vec2{0.5f, 0.5f}};
      }
  }
  // No parent rectangle: a screen-sized frame centred on the parent's origin.
  const Screen& s = world().screen();
  return Frame{Vec2{static_cast<float>(s.width), static_cast<float>(s.height)}, Vec2{0.5f, 0.5f}};
}

Vec2 RectTransform::sync() const {
  if (drivenByCanvas()) {
    const Canvas* c = gameObject().getComponent<Canvas>();
    c->applyRootLayout();
    laidOut_ = true;
    return c->size();
  }
  const Frame f = parentFrame();
  // With split anchors, the pivot picks the point between them: anchors 0 and 1 with pivot 0.25
  // give 0.25.
  const Vec2 anchorPoint = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  // Local positions are measured from the parent's pivot. In a 1080 x 1920 parent with a centred
  // pivot, an anchor at the top left (0, 1) gives the offset (-540, 960).
  const Vec2 offset = (anchorPoint - f.pivot) * f.size;
  GameObject* parent = gameObject().parent();
  // On the first layout or after a change of parent there is no comparable old offset, so the
  // Transform is left alone and only the new offset is recorded.
  const bool sameParent = laidOut_ && appliedParent_.get() == parent;
  if (sameParent && offset != appliedOffset_) {
    // The anchor point moved: keep the anchored position.
    Transform& t = gameObject().transform();
    Vec3 p = t.localPosition();
    // Only the difference is added: if the parent grows from 1920 to 2400 units high, a top
    // anchor's offset goes from 960 to 1200 and the local y rises by 240.
    p.x += offset.x - appliedOffset_.x;
    p.y += offset.y - appliedOffset_.y;
    t.setLocalPosition(p);
  }
  appliedOffset_ = offset;
  if (!sameParent) appliedParent_ = Ref<GameObject>(parent);
  laidOut_ = true;
  // Anchors stretched from 0 to 1 across a width of 1080 with a size delta of -40 give a width of
  // 1040.
  return sizeDelta_ + (anchorMax_ - anchorMin_) * f.size;
}

void RectTransform::setAnchorMin(Vec2 anchor) {
  setAnchors(anchor, anchorMax_);
}

void RectTransform::setAnchorMax(Vec2 anchor) {
  setAnchors(anchorMin_, anchor);
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
  requireFinite(min, "anchorMin");
  requireFinite(max, "anchorMax");
  sync();  // lay out against the old anchors first, so that the next sync keeps the position
  anchorMin_ = min;
  anchorMax_ = max;
  sync();
}

Vec2 RectTransform::pivot() const {
  return drivenByCanvas() ? Vec2{0.5f, 0.5f} : pivot_;
}

void RectTransform::setPivot(Vec2 pivot) {
  requireFinite(pivot, "pivot");
  // The pivot takes part in the anchor point when the anchors differ, so the old offset has to be
  // settled before the change and the new one applied after it.
  sync();
  pivot_ = pivot;
  sync();
}

void RectTransform::setSizeDelta(Vec2 delta) {
  requireFinite(delta, "sizeDelta");
  // No layout is needed here, since this element's own offset does not depend on its size;
  // children pick up the new size at their next sync().
  sizeDelta_ = delta;
}

Vec2 RectTransform::anchoredPosition() const {
  sync();
  if (drivenByCanvas()) return Vec2{0, 0};
  const Vec3 p = gameObject().transform().localPosition();
  // This relies on the sync() above, which has just brought both the local position and the
  // applied offset up to date.
  return Vec2{p.x, p.y} - appliedOffset_;
}

void RectTransform::setAnchoredPosition(Vec2 position) {
  requireFinite(position, "anchoredPosition");
  sync();
  if (drivenByCanvas()) return;
  Transform& t = gameObject().transform();
  Vec3 p = t.localPosition();
  p.x = appliedOffset_.x + position.x;
  p.y = appliedOffset_.y + position.y;
  t.setLocalPosition(p);
}

Vec2 RectTransform::size() const {
  return sync();
}

void RectTransform::setSize(Vec2 size) {
  requireFinite(size, "size");
  if (drivenByCanvas()) return;
  const Frame f = parentFrame();
  // This inverts the sum that sync() returns: a wanted width of 1040 with anchors stretched over
  // 1080 stores -40. A later resize of the parent therefore still changes the size.
  sizeDelta_ = size - (anchorMax_ - anchorMin_) * f.size;
}

Rect RectTransform::localRect() const {
  const Vec2 s = sync();
  const Vec2 p = pivot();
  return Rect{-p.x * s.x, -p.y * s.y, s.x, s.y};
}

Rect RectTransform::screenRect() const {
  // The layout runs before the world position and scale are read, because it may move this object
  // or its ancestors.
  const Vec2 s = sync();
  const Vec2 p = pivot();
  const Transform& t = gameObject().transform();
  const Vec3 at = t.position();
  const Vec3 scale = t.lossyScale();
  // A negative scale mirrors the rectangle about the pivot.
  const float w = s.x * scale.x;
  const float h = s.y * scale.y;
  float x = at.x - p.x * w;
  float y = at.y - p.y * h;
  Rect r{x, y, w, h};
  // Rect gets a positive width here: with the pivot at x 500, pivot fraction 0.25, width 100 and
  // scale -1, the left edge starts at 525 with width -100 and becomes 425 with width 100.
  if (r.width < 0) {
    r.x += r.width;
    r.width = -r.width;
  }
  if (r.height < 0) {
    r.y += r.height;
    r.height = -r.height;
  }
  return r;
}

bool RectTransform::containsScreenPoint(Vec2 pixels) const {
  return screenRect().contains(pixels.x, pixels.y);
}

void RectTransform::reflect(TypeBuilder<RectTransform>& t) {
  using R = RectTransform;
  // The size is read only: it depends on the anchors and the parent, so a file
  // writes the size delta, which means the same whatever order fields are set in.
  t.property<Vec2>("anchorMin", &R::anchorMin, &R::setAnchorMin)
      .property<Vec2>("anchorMax", &R::anchorMax, &R::setAnchorMax)
      .property<Vec2>("pivot", &R::pivot, &R::setPivot)
      .property<Vec2>("sizeDelta", &R::sizeDelta, &R::setSizeDelta)
      .property<Vec2>("anchoredPosition", &R::anchoredPosition, &R::setAnchoredPosition)
      .property<Vec2>("size", &R::size)
      .op("SetSize", &R::setSize)
      .op("ContainsScreenPoint", &R::containsScreenPoint);
}

}  // namespace soak
