/*
 * Narrows the page's many pointers to one press: a press claims the owner id, and moves and lifts
 * count only from that id until it is released. Positions are scaled and flipped with the sizes
 * last given to setCanvas.
 */
#include "app/WebPointer.h"

namespace soak {

WebPointer::WebPointer(Sink sink) : sink_(std::move(sink)) {}

void WebPointer::setCanvas(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight) {
  // A canvas not laid out yet has no size: keep the pixels as they come.
  scaleX_ = cssWidth > 0 ? pixelWidth / cssWidth : 1;
  scaleY_ = cssHeight > 0 ? pixelHeight / cssHeight : 1;
  cssHeight_ = cssHeight > 0 ? cssHeight : pixelHeight;
}

Vec2 WebPointer::toPixels(double x, double y) const {
  // On a 400 x 300 CSS canvas drawn at 800 x 600, (100, 50) becomes (200, 500).
  return {static_cast<float>(x * scaleX_), static_cast<float>((cssHeight_ - y) * scaleY_)};
}

void WebPointer::down(int id, double x, double y) {
  if (id < 0 || owner_ >= 0) return;
  owner_ = id;
  if (sink_.down) sink_.down(toPixels(x, y));
}

void WebPointer::move(int id, double x, double y) {
  if (id != owner_ || owner_ < 0) return;
  if (sink_.move) sink_.move(toPixels(x, y));
}

void WebPointer::up(int id) {
  if (id != owner_ || owner_ < 0) return;
  release();
}

void WebPointer::release() {
  if (owner_ < 0) return;
  // Cleared before the callback, so isDown() is already false inside it.
  owner_ = -1;
  if (sink_.up) sink_.up();
}

}  // namespace soak
