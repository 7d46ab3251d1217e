#pragma once
// The page's pointer as the game's primary pointer. The page reports pointer
// events (touch, mouse or pen) in CSS pixels from the canvas's top left; the
// game wants one pointer in canvas pixels from the bottom left. The first
// pointer down owns the game's pointer until it lifts; any other finger or a
// mouse in the meantime is ignored.

#include <functional>

#include "platform/core/MathTypes.h"

namespace soak {

/// Turns page pointer events into the game's single pointer.
class WebPointer {
 public:
  /// Where the game's pointer goes.
  struct Sink {
    std::function<void(Vec2 pixels)> down;  ///< went down at these pixels
    std::function<void(Vec2 pixels)> move;  ///< moved while down
    std::function<void()> up;               ///< lifted (or lost)
  };

  /// Feeds `sink`.
  explicit WebPointer(Sink sink);

  /// The canvas is shown `cssWidth` x `cssHeight` CSS pixels large and drawn at
  /// `pixelWidth` x `pixelHeight` pixels.
  void setCanvas(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight);

  /// Pointer `id` went down at (x, y) CSS pixels from the canvas's top left.
  void down(int id, double x, double y);
  /// Pointer `id` moved; only the owning pointer moves the game's pointer.
  void move(int id, double x, double y);
  /// Pointer `id` lifted or was cancelled.
  void up(int id);
  /// Lifts the game's pointer whoever owns it (the page was hidden mid-drag).
  void release();

  /// A pointer owns the game's pointer.
  bool isDown() const { return owner_ >= 0; }
  /// The owning pointer's id (-1 when none).
  int owner() const { return owner_; }
  /// CSS pixels from the top left as canvas pixels from the bottom left.
  Vec2 toPixels(double x, double y) const;

 private:
  Sink sink_;
  double scaleX_ = 1, scaleY_ = 1;
  double cssHeight_ = 0;
  int owner_ = -1;
};

}  // namespace soak
