#pragma once
// The root of an interface: a screen-space overlay drawn over the 3D view.

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace soak {

template <class C>
class TypeBuilder;

/// A screen-space canvas on a root object. It places its object at the screen
/// centre and scales it so that the canvas is `referenceResolution` units
/// across: the scale factor is the screen width over the reference width when
/// `matchWidthOrHeight` is 0, the height ratio when it is 1, and their geometric
/// blend between. Canvases with a higher sort order are drawn above (and take
/// taps before) lower ones; equal orders go by the order they became active.
/// A canvas on a child object is laid out as an ordinary element of its parent.
class Canvas : public Component {
  SOAK_COMPONENT(Canvas)

  /// How the canvas scale follows the screen.
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  /// Drawing and tap order among canvases; higher is on top.
  int sortOrder() const { return sortOrder_; }
  /// Sets the drawing and tap order.
  void setSortOrder(int order);

  /// How the canvas scale follows the screen.
  ScaleMode scaleMode() const { return scaleMode_; }
  /// Sets how the canvas scale follows the screen.
  void setScaleMode(ScaleMode mode) { scaleMode_ = mode; }
  /// The screen size the layout was made for (default 1080 x 1920, portrait).
  Vec2 referenceResolution() const { return referenceResolution_; }
  /// Sets the reference screen size; both sides must be positive.
  void setReferenceResolution(Vec2 resolution);
  /// 0 matches the width, 1 the height (default 0: a portrait phone layout fits its width).
  float matchWidthOrHeight() const { return match_; }
  /// Sets the width/height match, clamped to 0..1.
  void setMatchWidthOrHeight(float match);
  /// The scale used in constant pixel size mode (default 1).
  float constantScale() const { return constantScale_; }
  /// Sets the constant-pixel-size scale; must be positive.
  void setConstantScale(float scale);

  /// Screen pixels per canvas unit for the world's current screen.
  float scaleFactor() const;
  /// The canvas size in canvas units (the screen divided by the scale factor).
  Vec2 size() const;
  /// True when this canvas is on a root object and so drives its object's placement.
  bool isRoot() const;
  /// Places the root object at the screen centre with the canvas scale.
  void applyRootLayout() const;

  /// Gives the object a RectTransform when it has none.
  void onCreated() override;
  /// Joins the UI system's canvases.
  void onEnabled() override;
  /// Leaves the UI system's canvases.
  void onDisabled() override;

  /// Registers what scene files and the driver reach by name.
  static void reflect(TypeBuilder<Canvas>& t);

 private:
  int sortOrder_ = 0;
  ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution_{1080, 1920};
  float match_ = 0;
  float constantScale_ = 1;
};

}  // namespace soak
