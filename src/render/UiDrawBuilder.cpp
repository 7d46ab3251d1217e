/*
 * Walks the object tree under each active root canvas and paints its images, labels, text fields
 * and joystick into the draw list. Each node first reads its components to work out a style of
 * alpha, offset, darkening and greying, then paints, then hands that style to its children. The
 * style travels by value, so a change reaches everything beneath a node but not its siblings. The
 * time given to build is kept for the blinking caret of a focused text field.
 */
#include "render/UiDrawBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/SameName.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"
#include "render/ResultScreenLooks.h"
#include "render/SpriteLooks.h"
#include "render/UiPainter.h"

namespace soak {

namespace {

// Darkening comes first, then greying by brightness. White on a disabled control turns into 0.93,
// 0.93, 0.95 at 0.85 alpha, and black is lifted to about 0.08, so contrast drops at both ends.
Color styled(const Color& c, bool disabled, float darken) {
  Color out{c.r * darken, c.g * darken, c.b * darken, c.a};
  if (disabled) {
    float l = 0.3f * out.r + 0.59f * out.g + 0.11f * out.b;
    out = {l * 0.85f + 0.08f, l * 0.85f + 0.08f, l * 0.85f + 0.1f, out.a * 0.85f};
  }
  return out;
}

TextAlign alignOf(TextLabel::Alignment a) {
  switch (a) {
    case TextLabel::Alignment::TopLeft:
      return {-1, 1};
    case TextLabel::Alignment::Top:
      return {0, 1};
    case TextLabel::Alignment::TopRight:
      return {1, 1};
    case TextLabel::Alignment::Left:
      return {-1, 0};
    case TextLabel::Alignment::Center:
      return {0, 0};
    case TextLabel::Alignment::Right:
      return {1, 0};
    case TextLabel::Alignment::BottomLeft:
      return {-1, -1};
    case TextLabel::Alignment::Bottom:
      return {0, -1};
    case TextLabel::Alignment::BottomRight:
      return {1, -1};
  }
  return {};
}

/// A panel's shade (a plain image on a panel stretched over its canvas) covers the whole
/// screen, even where the panel keeps its controls clear of a notch or a home bar: the
/// canvas's rectangle for such a shade, else null.
const RectTransform* shadedCanvas(const GameObject& g, const Image& image,
                                  const RectTransform& rt) {
  const GameObject* parent = g.parent();
  const Canvas* canvas = parent ? parent->getComponent<Canvas>() : nullptr;
  // Anchors that coincide on an axis give a fixed size there, so both axes must be spread for the
  // image to count as covering its canvas.
  const bool stretched = rt.anchorMin().x < rt.anchorMax().x && rt.anchorMin().y < rt.anchorMax().y;
  if (!image.sprite().empty() || !canvas || !canvas->isRoot() || !stretched) return nullptr;
  return RectTransform::of(*parent);
}

// Converts sizes in canvas units to pixels. The absolute value keeps a mirrored object's text size
// positive, and a zero scale falls back to 1.
float pixelScale(const GameObject& g) {
  float s = std::fabs(g.transform().lossyScale().y);
  return s > 0 ? s : 1.0f;
}

}  // namespace

void UiDrawBuilder::build(World& world, DrawList& out, double seconds) {
  seconds_ = seconds;
  UiPainter painter(out.ui);
  for (Canvas* canvas : UiSystem::of(world).canvases()) {
    // Nested canvases are skipped because drawNode reaches them as children of their root;
    // starting from them too would paint them twice.
    if (!canvas || !canvas->isRoot() || !canvas->isActiveAndEnabled()) continue;
    drawNode(canvas->gameObject(), Style{}, painter);
  }
}

void UiDrawBuilder::drawNode(const GameObject& g, Style style, UiPainter& painter) {
  if (!g.activeInHierarchy()) return;
  // Components are gathered first and painted after the loop, because a group or button listed
  // after the image must still affect it. If a type occurs twice, the last one is painted.
  const Image* image = nullptr;
  const TextLabel* label = nullptr;
  const TextInput* input = nullptr;
  const FloatingJoystick* stick = nullptr;
  for (const auto& c : g.components()) {
    if (c->destroyRequested() || !c->enabled()) continue;
    const std::string_view type = c->typeName();
    if (sameName(type, CanvasGroup::kTypeName)) {
      // Nested groups multiply: 0.5 inside 0.5 leaves 0.25.
      style.alpha *= static_cast<const CanvasGroup&>(*c).alpha();
    } else if (sameName(type, Button::kTypeName)) {
      auto& b = static_cast<const Button&>(*c);
      // Set here and not cleared further down, so everything beneath a button that cannot be
      // pressed is grey as well.
      if (!b.canPress()) style.disabled = true;
      if (b.isPressedVisual()) {
        style.offset.y -= 5.0f * pixelScale(g);
        style.darken *= 0.86f;
      }
    } else if (sameName(type, Image::kTypeName)) {
      image = static_cast<const Image*>(c.get());
    } else if (sameName(type, TextLabel::kTypeName)) {
      label = static_cast<const TextLabel*>(c.get());
    } else if (sameName(type, TextInput::kTypeName)) {
      input = static_cast<const TextInput*>(c.get());
    } else if (sameName(type, FloatingJoystick::kTypeName)) {
      stick = static_cast<const FloatingJoystick*>(c.get());
    }
  }
  if (style.alpha <= 0.002f) return;  // a faded-out group hides everything beneath it
  const RectTransform* rt = RectTransform::of(g);
  // Set again for each node, since the painter still holds whatever the previously drawn subtree
  // left in it.
  painter.setAlpha(style.alpha);
  painter.setOffset(style.offset);
  if (rt) {
    const Rect r = rt->screenRect();
    if (image) {
      const RectTransform* shaded = shadedCanvas(g, *image, *rt);
      // Just the picture takes the canvas's rectangle; a label or field on the same object keeps
      // its own.
      const Rect shape = shaded ? shaded->screenRect() : r;
      SpriteFill fill;
      fill.filled = image->type() == Image::Type::Filled;
      fill.amount = image->fillAmount();
      // Relies on the image's fill methods being numbered as SpriteFill describes: left, bottom,
      // then clockwise.
      fill.method = static_cast<int>(image->fillMethod());
      if (isResultScreenSprite(image->sprite())) {
        // The pivot is a share of the rectangle, turned into a screen point: 0.5 across a width of
        // 200 lies 100 from the left edge.
        const Vec2 pivot(r.x + r.width * rt->pivot().x, r.y + r.height * rt->pivot().y);
        drawResultScreenSprite(painter, image->sprite(), r, pivot, g.transform().eulerAngles().z,
                               styled(image->color(), style.disabled, style.darken));
      } else {
        drawSprite(painter, image->sprite(), shape,
                   styled(image->color(), style.disabled, style.darken), fill);
      }
    }
    if (label && !label->text().empty()) {
      TextStyle ts;
      ts.size = label->fontSize() * pixelScale(g);
      const Color& c = label->color();
      // Exactly opaque black stands for the house style, white letters with an outline. Other
      // colours are kept and get an outline just when they are bright, above 0.7.
      const bool house = c == Color{0, 0, 0, 1};
      ts.color = styled(house ? Color{1, 1, 1, 1} : c, style.disabled, style.darken);
      const float luminance = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
      ts.outline = house || luminance > 0.7f;
      ts.align = alignOf(label->alignment());
      painter.text(label->text(), r, ts);
    }
    if (input) {
      TextStyle ts;
      ts.size = std::max(8.0f, r.height * 0.5f);
      ts.align = {-1, 0};
      ts.wrap = false;
      // Leaves 0.3 of the height free at each end: a field of 200 by 40 has 176 for its text,
      // starting 12 in.
      Rect box{r.x + r.height * 0.3f, r.y, r.width - r.height * 0.6f, r.height};
      const bool empty = input->text().empty();
      ts.color = empty ? Color{0.55f, 0.6f, 0.7f, 1} : Color{0.1f, 0.14f, 0.28f, 1};
      // A field with an image of its own already has a background, which this panel would cover.
      if (!image) painter.panel(r, r.height * 0.25f, {1, 1, 1, 1}, 4);
      if (empty && !input->isFocused())
        painter.text(input->placeholder(), box, ts);
      else
        painter.text(input->text(), box, ts);
      // The caret shows for the first 0.6 of each second.
      if (input->isFocused() && std::fmod(seconds_, 1.0) < 0.6) {
        // The caret follows the measured text but stops at the box's right edge when the text is
        // longer than the field.
        const float w =
            empty ? 0.0f : std::min(box.width, Font::builtIn().measure(input->text(), ts.size));
        painter.rect({box.x + w + 2, r.y + r.height * 0.22f, std::max(2.0f, ts.size * 0.08f),
                      r.height * 0.56f},
                     {0.2f, 0.45f, 1, 1});
      }
    }
  }
  if (stick && stick->isPressed()) {
    // Pictures the scene did not give are drawn here, where the finger holds the stick.
    const GameObject* base = stick->base.get();
    const GameObject* handle = stick->handle.get();
    // A base or handle with an Image is left to the tree walk, so the stick is not drawn twice.
    // The two are checked separately, as a scene may supply just one.
    const bool baseDrawn = base && base->getComponent<Image>();
    const bool handleDrawn = handle && handle->getComponent<Image>();
    const float radius = stick->pixelRadius();
    const Vec2 at = stick->basePosition();
    if (!baseDrawn)
      drawSprite(painter, "JoystickBase", {at.x - radius, at.y - radius, radius * 2, radius * 2},
                 {1, 1, 1, 1}, {});
    if (!handleDrawn) {
      // The knob's centre moves from the base by the direction times the radius, so a direction of
      // length 1 puts it on the ring's edge.
      const Vec2 h = at + stick->direction() * radius;
      const float hr = radius * 0.45f;
      drawSprite(painter, "JoystickHandle", {h.x - hr, h.y - hr, hr * 2, hr * 2}, {1, 1, 1, 1}, {});
    }
  }
  // Children come last, so they lie over their parent, and later siblings lie over earlier ones.
  for (const GameObject* child : g.children()) drawNode(*child, style, painter);
}

}  // namespace soak
