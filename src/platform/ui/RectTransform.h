#pragma once
// The layout rectangle of an interface element.
//
// Positions live in the object's Transform: under a canvas, an element's world
// position is its pivot in screen pixels (the canvas root sits at the screen
// centre, scaled by the canvas scale factor), so moves and tweens of the
// Transform move the element. The RectTransform adds anchors, pivot and size:
// the anchored position is the pivot's offset from the anchor point, read from
// the local position. When the parent rectangle changes (screen resize, new
// anchors or size of the parent), children keep their anchored position and
// their local positions follow. After a change of parent the anchored position
// is read again from whatever the re-parenting left in the Transform.
// Rotation is ignored by the rectangles (the renderer may rotate the quad).

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/core/Screen.h"

namespace soak {

class GameObject;
template <class C>
class TypeBuilder;

/// Anchors, pivot and size of an interface element, and its rectangle on screen.
class RectTransform : public Component {
  SOAK_COMPONENT(RectTransform)

  /// Lower-left anchor, in fractions (0..1) of the parent rectangle.
  Vec2 anchorMin() const { return anchorMin_; }
  /// Upper-right anchor, in fractions (0..1) of the parent rectangle.
  Vec2 anchorMax() const { return anchorMax_; }
  /// Sets the lower-left anchor, keeping the anchored position.
  void setAnchorMin(Vec2 anchor);
  /// Sets the upper-right anchor, keeping the anchored position.
  void setAnchorMax(Vec2 anchor);
  /// Sets both anchors, keeping the anchored position.
  void setAnchors(Vec2 min, Vec2 max);

  /// The point (fractions of this rectangle) that the position refers to.
  Vec2 pivot() const;
  /// Sets the pivot, keeping the anchored position (the rectangle moves around it).
  void setPivot(Vec2 pivot);

  /// Size beyond what the anchors give: with equal anchors, the size itself.
  Vec2 sizeDelta() const { return sizeDelta_; }
  /// Sets the size beyond what the anchors give.
  void setSizeDelta(Vec2 delta);

  /// The pivot's offset from the anchor point, in parent units.
  Vec2 anchoredPosition() const;
  /// Moves the element so that its pivot sits this far from the anchor point.
  void setAnchoredPosition(Vec2 position);

  /// The rectangle's size in its own units: size delta plus the anchored share of the parent.
  Vec2 size() const;
  /// Sets the size delta so that the rectangle gets exactly this size.
  void setSize(Vec2 size);
  /// The rectangle in its own units, relative to the pivot.
  Rect localRect() const;
  /// The rectangle in screen pixels from the bottom left (includes the Transform's scale).
  Rect screenRect() const;
  /// Whether a screen point (pixels from the bottom left) lies inside the screen rectangle.
  bool containsScreenPoint(Vec2 pixels) const;

  /// Brings the Transform in line with the layout (done for every element before drawing).
  void refreshLayout() const { sync(); }

  /// The rectangle of an object, or null when it has none.
  static RectTransform* of(const GameObject& object);
  /// The rectangle of an object, added when missing.
  static RectTransform& ensureOn(GameObject& object);

  /// Joins the UI system's layout pass.
  void onEnabled() override;
  /// Leaves the UI system's layout pass.
  void onDisabled() override;

  /// Registers what scene files and the driver reach by name.
  static void reflect(TypeBuilder<RectTransform>& t);

 private:
  struct Frame {
    Vec2 size;
    Vec2 pivot;
  };
  /// The parent's rectangle (the screen for an element without one).
  Frame parentFrame() const;
  /// Updates the Transform for changes of the parent rectangle; returns this rectangle's size.
  Vec2 sync() const;
  /// True when a canvas on this root object drives the rectangle.
  bool drivenByCanvas() const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};

  // What the Transform was last laid out against.
  mutable Vec2 appliedOffset_{0, 0};
  mutable Ref<GameObject> appliedParent_;
  mutable bool laidOut_ = false;
};

}  // namespace soak
