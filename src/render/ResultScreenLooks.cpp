/*
 * Draws two kinds of picture for the result screens, a turning needle and a striped flag, from
 * plain shapes instead of textures. A sprite's name chooses the picture by its prefix, in any
 * letter case, and a flag's trailing digits choose its colours. Every colour is multiplied by the
 * caller's tint, so fading the tint fades the whole picture. Nothing is kept between calls.
 */
#include "render/ResultScreenLooks.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "render/UiPainter.h"

namespace soak {

namespace {

constexpr float kPi = 3.14159265f;

Color hex(unsigned rgb, float alpha = 1) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
          alpha};
}

Color mul(Color a, const Color& b) {
  a.r *= b.r;
  a.g *= b.g;
  a.b *= b.b;
  a.a *= b.a;
  return a;
}

// Only `s` is lowered, so `prefix` must already be in lower case. The cast keeps negative char
// values out of tolower, where they would be undefined.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// Steps back over the digits at the end, then reads them forwards: "Flag12" gives 12, and a name
// without final digits gives 0.
int trailingNumber(std::string_view s) {
  std::size_t i = s.size();
  while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1]))) --i;
  int n = 0;
  for (std::size_t k = i; k < s.size(); ++k) n = n * 10 + (s[k] - '0');
  return n;
}

/// Three bands of a flag, and whether they run across (top to bottom) or down.
struct Flag {
  std::array<unsigned, 3> bands;
  bool across;
};

constexpr std::array<Flag, 12> kFlags = {{
    {{0x0055A4, 0xFFFFFF, 0xEF4135}, false},
    {{0x000000, 0xDD0000, 0xFFCE00}, true},
    {{0x009246, 0xFFFFFF, 0xCE2B37}, false},
    {{0xAE1C28, 0xFFFFFF, 0x21468B}, true},
    {{0x006AA7, 0xFECC00, 0x006AA7}, true},
    {{0xFFFFFF, 0x0039A6, 0xD52B1E}, true},
    {{0x169B62, 0xFFFFFF, 0xFF883E}, false},
    {{0x000000, 0xFDDA24, 0xEF3340}, false},
    {{0xC60B1E, 0xFFC400, 0xC60B1E}, true},
    {{0x009739, 0xFEDD00, 0x009739}, true},
    {{0xFF9933, 0xFFFFFF, 0x138808}, true},
    {{0x00247D, 0xFFFFFF, 0xCF142B}, true},
}};

void flag(UiPainter& p, const Rect& r, int index, const Color& tint) {
  // Numbers past the table wrap round: with 12 flags, 12 shows the first again.
  const Flag& f = kFlags[static_cast<std::size_t>(index) % kFlags.size()];
  p.roundedRect({r.x - 3, r.y - 3, r.width + 6, r.height + 6}, 6, mul(hex(0x1C2E5C, 0.35f), tint));
  for (int i = 0; i < 3; ++i) {
    const float k = static_cast<float>(i);
    // y grows upwards, so the first band of an `across` flag starts two thirds up. The extra half
    // pixel overlaps the neighbouring band and hides seams.
    const Rect band = f.across
                          ? Rect{r.x, r.y + r.height * (2 - k) / 3, r.width, r.height / 3 + 0.5f}
                          : Rect{r.x + r.width * k / 3, r.y, r.width / 3 + 0.5f, r.height};
    p.rect(band, mul(hex(f.bands[static_cast<std::size_t>(i)]), tint));
  }
}

// Only the size of `r` counts here; the place comes from `pivot`. At 90 degrees `up` is (-1, 0),
// so the needle points left.
void needle(UiPainter& p, const Rect& r, Vec2 pivot, float degrees, const Color& tint) {
  const float a = degrees * kPi / 180.0f;
  const Vec2 up(-std::sin(a), std::cos(a));  // counter-clockwise from straight up
  const Vec2 side(up.y, -up.x);
  const float length = r.height;
  const float half = r.width * 0.5f;
  const Vec2 tip = pivot + up * length;
  const Color body = mul(hex(0xFFFFFF), tint);
  const Color edge = mul(hex(0x1C2E5C), tint);
  // The larger dark triangle goes first, so that the body leaves its rim showing as an outline.
  p.triangle(pivot + side * (half + 3), pivot - side * (half + 3), tip + up * 4.0f, edge);
  p.triangle(pivot + side * half, pivot - side * half, tip, body);
  p.disc(pivot, half * 1.3f, edge);
  p.disc(pivot, half * 0.9f, mul(hex(0xFFD726), tint));
}

}  // namespace

bool isResultScreenSprite(std::string_view sprite) {
  return startsWithNoCase(sprite, "needle") || startsWithNoCase(sprite, "flag");
}

void drawResultScreenSprite(UiPainter& painter, std::string_view sprite, const Rect& r, Vec2 pivot,
                            float degrees, const Color& tint) {
  if (r.width <= 0 || r.height <= 0 || tint.a <= 0.002f) return;
  if (startsWithNoCase(sprite, "needle"))
    needle(painter, r, pivot, degrees, tint);
  else if (startsWithNoCase(sprite, "flag"))
    flag(painter, r, trailingNumber(sprite), tint);
}

}  // namespace soak
