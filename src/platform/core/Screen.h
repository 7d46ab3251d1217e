#pragma once
// Screen size and safe area, in pixels with the origin at the bottom left.

namespace soak {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  bool contains(float px, float py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Screen {
  int width = 1080;
  int height = 1920;
  /// The part of the screen not covered by notches and rounded corners.
  Rect safeArea{0, 0, 1080, 1920};

  void resize(int w, int h) {
    width = w;
    height = h;
    safeArea = Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
  }
};

}  // namespace soak
