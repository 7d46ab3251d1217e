#pragma once
// Turns the interface into the canvas part of a draw list: every active root
// canvas in drawing order, each element's image, label and text field after its
// parent's, faded by canvas groups; pressed buttons sink, disabled ones grey
// out; the joystick is drawn where it is held when its pictures are missing.
//
// Labels left at the engine's default colour (opaque black) take the game's
// own text style: white with a dark outline.

#include "platform/core/MathTypes.h"
#include "render/DrawList.h"

namespace soak {

class GameObject;
class UiPainter;
class World;

/// Builds the canvas batch of a draw list.
class UiDrawBuilder {
 public:
  /// Appends the world's canvases to `out.ui`. `seconds` is real time, for the text caret.
  void build(World& world, DrawList& out, double seconds);

 private:
  /// What an element passes on to its children.
  struct Style {
    float alpha = 1;        ///< canvas-group fade
    Vec2 offset{0, 0};      ///< a pressed button's sink
    bool disabled = false;  ///< under a button that cannot be pressed
    float darken = 1;       ///< under a pressed button
  };

  void drawNode(const GameObject& node, Style style, UiPainter& painter);

  double seconds_ = 0;
};

}  // namespace soak
