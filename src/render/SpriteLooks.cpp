/*
 * Turns a sprite name into a picture built from simple shapes: spriteLookFor sorts the name into a
 * look, and drawSprite paints that look through the UiPainter handed to it. Outfit, pet and car
 * pictures are tried first and go to their own painters, unless the image is partly filled.
 * Nothing is kept between calls, so each picture depends on its arguments alone. Shapes are laid
 * back to front, y grows upwards, and sizes are mostly shares of the target rectangle, so a
 * picture scales with it. Tint either multiplies the built-in colours or, for white symbols and
 * shadows, passes on just its alpha.
 */
#include "render/SpriteLooks.h"

#include "platform/core/Mathf.h"
#include "render/Palette.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "render/OutfitLooks.h"
#include "render/PetAndCarMeshes.h"
#include "render/UiPainter.h"

namespace soak {

namespace {

constexpr float kPi = mathf::kPi;

Color mul(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color shade(const Color& c, float f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}

// Multiplies the alpha the colour already has rather than replacing it, so fading adds up when the
// colour is half clear.
Color withAlpha(const Color& c, float a) {
  return {c.r, c.g, c.b, c.a * a};
}

Vec2 centreOf(const Rect& r) {
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// A negative `d` grows the rectangle instead, which is how the hand's outline and the multiplier
// bar's rim are made. Nothing is clamped here: a `d` above half a side gives a negative size.
Rect inset(const Rect& r, float d) {
  return {r.x + d, r.y + d, r.width - 2 * d, r.height - 2 * d};
}

/// A square of side `s` centred in `r` (the icon area).
Rect iconBox(const Rect& r, float share = 1.0f) {
  float s = std::min(r.width, r.height) * share;
  Vec2 c = centreOf(r);
  return {c.x - s * 0.5f, c.y - s * 0.5f, s, s};
}

// Walks back over the digits at the end of the name, then reads them forwards: "Mansion12" gives
// 12, and a name without final digits gives 0.
int trailingNumber(std::string_view s) {
  std::size_t end = s.size();
  while (end > 0 && std::isdigit(static_cast<unsigned char>(s[end - 1]))) --end;
  int v = 0;
  // At most six digits are read, which keeps `v` below a million and so clear of int overflow.
  for (std::size_t i = end; i < s.size() && i < end + 6; ++i) v = v * 10 + (s[i] - '0');
  return v;
}

/// A raised button: a darker base below, the face, and a shine on its upper half.
void button(UiPainter& p, const Rect& r, const Color& face) {
  // The corner is capped at half the width, for buttons narrower than they are tall. At 200 by 100
  // the radius is 32 and the depth below is 8.
  const float radius = std::min(r.height * 0.32f, r.width * 0.5f);
  const float depth = std::max(2.0f, r.height * 0.08f);
  // The soft shadow goes down first, 0.6 of the depth lower than the button, so just its bottom
  // edge shows once the base covers the rest.
  p.roundedRect({r.x, r.y - depth * 0.6f, r.width, r.height}, radius,
                withAlpha(hex(0x0A1433), 0.25f * face.a));
  p.roundedRect({r.x, r.y, r.width, r.height}, radius, shade(face, 0.72f));
  p.roundedRect({r.x, r.y + depth, r.width, r.height - depth}, radius, face);
  p.roundedRect(
      {r.x + r.height * 0.12f, r.y + r.height * 0.55f, r.width - r.height * 0.24f, r.height * 0.3f},
      radius * 0.6f, Color{1, 1, 1, 0.22f * face.a});
}

void gem(UiPainter& p, const Rect& box, const Color& tint) {
  Rect b = iconBox(box, 0.9f);
  Vec2 c = centreOf(b);
  float w = b.width * 0.5f, h = b.height * 0.5f;
  Vec2 top(c.x, c.y + h * 0.55f), left(c.x - w, c.y + h * 0.15f), right(c.x + w, c.y + h * 0.15f),
      bottom(c.x, c.y - h * 0.95f), tl(c.x - w * 0.55f, c.y + h * 0.55f),
      tr(c.x + w * 0.55f, c.y + h * 0.55f);
  // The lower body is one triangle hanging from the widest line, which lies 0.15 of the half
  // height above the centre. In a 100 square the half size is 45, so that line is 6.75 up and the
  // point 42.75 down.
  p.triangle(left, bottom, right, mul(hex(0x1A8FD8), tint));
  // This triangle and the next share the edge from `tl` to `right` and together fill the
  // four-sided crown.
  p.triangle(tl, left, right, mul(hex(0x35D8FF), tint));
  p.triangle(tl, right, tr, mul(hex(0x35D8FF), tint));
  p.triangle(tl, top, tr, mul(hex(0xC4F3FF), tint));
  p.triangle({c.x - w * 0.2f, c.y + h * 0.15f}, bottom, {c.x + w * 0.15f, c.y + h * 0.15f},
             mul(hex(0x9CEBFF, 0.8f), tint));
}

void speaker(UiPainter& p, const Rect& box, const Color& c, bool on) {
  Rect b = iconBox(box, 0.8f);
  Vec2 o(b.x, b.y);
  float s = b.width;
  p.rect({o.x + s * 0.1f, o.y + s * 0.35f, s * 0.2f, s * 0.3f}, c);
  // The cone has four corners, so it is split into two triangles along the line from its lower
  // left to its upper right corner. It starts at 0.28 while the box behind it ends at 0.3, and the
  // overlap leaves no gap.
  p.triangle({o.x + s * 0.28f, o.y + s * 0.35f}, {o.x + s * 0.55f, o.y + s * 0.1f},
             {o.x + s * 0.55f, o.y + s * 0.9f}, c);
  p.triangle({o.x + s * 0.28f, o.y + s * 0.35f}, {o.x + s * 0.55f, o.y + s * 0.9f},
             {o.x + s * 0.28f, o.y + s * 0.65f}, c);
  if (on) {
    // Angles run clockwise from the top, so a start of 45 with a sweep of 90 faces right, away
    // from the cone.
    p.arc({o.x + s * 0.55f, o.y + s * 0.5f}, s * 0.16f, s * 0.23f, 45, 90, c);
    p.arc({o.x + s * 0.55f, o.y + s * 0.5f}, s * 0.3f, s * 0.37f, 45, 90, c);
  } else {
    p.line({o.x + s * 0.66f, o.y + s * 0.35f}, {o.x + s * 0.92f, o.y + s * 0.65f}, s * 0.08f, c);
    p.line({o.x + s * 0.66f, o.y + s * 0.65f}, {o.x + s * 0.92f, o.y + s * 0.35f}, s * 0.08f, c);
  }
}

void phone(UiPainter& p, const Rect& box, const Color& c, bool on) {
  Rect b = iconBox(box, 0.8f);
  float s = b.width;
  Rect body{b.x + s * 0.32f, b.y + s * 0.12f, s * 0.36f, s * 0.76f};
  p.roundedRect(body, s * 0.07f, c);
  // The screen is a smaller dark shape over the body, leaving a rim of `c` 0.05 of the icon wide.
  // It takes just the alpha of `c`, so it fades along with the body.
  p.roundedRect(inset(body, s * 0.05f), s * 0.03f, withAlpha(hex(0x1A2A55), c.a));
  if (on) {
    for (float side : {-1.0f, 1.0f}) {
      float x = b.x + s * 0.5f + side * s * 0.3f;
      p.line({x, b.y + s * 0.35f}, {x, b.y + s * 0.65f}, s * 0.06f, c);
      // The outer buzz lines are about half as long as the inner ones, 0.16 against 0.3 of the
      // icon, so the shaking seems to die away.
      float x2 = b.x + s * 0.5f + side * s * 0.42f;
      p.line({x2, b.y + s * 0.42f}, {x2, b.y + s * 0.58f}, s * 0.06f, c);
    }
  } else {
    p.line({b.x + s * 0.15f, b.y + s * 0.15f}, {b.x + s * 0.85f, b.y + s * 0.85f}, s * 0.08f,
           hex(0xFF4D5E, c.a));
  }
}

void person(UiPainter& p, const Rect& box, const Color& c) {
  Rect b = iconBox(box, 0.85f);
  float s = b.width;
  p.disc({b.x + s * 0.5f, b.y + s * 0.72f}, s * 0.2f, c);
  p.roundedRect({b.x + s * 0.2f, b.y + s * 0.05f, s * 0.6f, s * 0.42f}, s * 0.2f, c);
}

void house(UiPainter& p, const Rect& box, const Color& tint, int stage) {
  Rect b = iconBox(box, 0.9f);
  float s = b.width;
  // Stage 0 gives one floor and stage 3 or higher gives four, so a large number in a name cannot
  // make the tower grow without end.
  int floors = std::clamp(stage + 1, 1, 4);
  float w = s * (0.45f + 0.12f * static_cast<float>(floors - 1));
  // This comes to a fifth of the icon's side for each floor, whatever the stage; more floors make
  // the house taller and wider, not the floors smaller.
  float fh = s * 0.5f / 4.0f * 1.6f;
  float x0 = b.x + (s - w) * 0.5f, y0 = b.y + s * 0.08f;
  float h = fh * static_cast<float>(floors);
  p.rect({x0, y0, w, h}, mul(hex(0xFFF6E8), tint));
  // Windows start at 0.12, 0.42 and 0.72 of the width and are 0.16 wide, so the last ends at 0.88
  // and both side margins match.
  for (int f = 0; f < floors; ++f)
    for (int i = 0; i < 3; ++i)
      p.rect({x0 + w * (0.12f + 0.3f * static_cast<float>(i)),
              y0 + fh * (static_cast<float>(f) + 0.3f), w * 0.16f, fh * 0.45f},
             mul(hex(0x5AB8F0), tint));
  p.triangle({x0 - w * 0.1f, y0 + h}, {x0 + w * 1.1f, y0 + h}, {x0 + w * 0.5f, y0 + h + s * 0.3f},
             mul(hex(0xFF5A5A), tint));
}

void splash(UiPainter& p, const Rect& r, const Color& tint) {
  const float h = r.height, w = r.width;
  p.gradient({r.x, r.y + h * 0.38f, w, h * 0.62f}, mul(hex(0xBDEBFF), tint),
             mul(hex(0x4FB8FF), tint));
  p.disc({r.x + w * 0.78f, r.y + h * 0.8f}, std::min(w, h) * 0.11f, mul(hex(0xFFF2A0), tint));
  p.disc({r.x + w * 0.78f, r.y + h * 0.8f}, std::min(w, h) * 0.085f, mul(hex(0xFFE066), tint));
  // The sea reaches 0.39 of the height while the sky starts at 0.38. The small overlap keeps a gap
  // from opening at the horizon, and the sea must come second to cover it.
  p.gradient({r.x, r.y, w, h * 0.39f}, mul(hex(0x0E8FC0), tint), mul(hex(0x38D4E8), tint));
  // Waves.
  for (int i = 0; i < 5; ++i) {
    // Rows step down from 0.33 to 0.05 of the height, and odd rows are moved right by a tenth of
    // the width so the crests do not line up in columns.
    float y = r.y + h * (0.33f - 0.07f * static_cast<float>(i));
    for (int k = 0; k < 4; ++k) {
      float x =
          r.x + w * (0.12f + 0.25f * static_cast<float>(k) + 0.1f * static_cast<float>(i % 2));
      p.arc({x, y}, w * 0.035f, w * 0.045f, -60, 120, withAlpha(mul(hex(0xFFFFFF), tint), 0.45f));
    }
  }
  // A sandy island with a palm.
  Vec2 isl(r.x + w * 0.25f, r.y + h * 0.385f);
  // Half a disc, from -90 to 90 degrees around the top, so its flat side rests close to the
  // horizon.
  p.arc(isl, 0, w * 0.2f, -90, 180, mul(hex(0xF6DFA0), tint));
  p.line({isl.x, isl.y}, {isl.x + w * 0.03f, isl.y + h * 0.12f}, w * 0.02f,
         mul(hex(0xA87A4E), tint));
  Vec2 top(isl.x + w * 0.03f, isl.y + h * 0.12f);
  for (int i = 0; i < 5; ++i) {
    // Five leaves fan out at -80, -40, 0, 40 and 80 degrees from upright. The height is scaled by
    // 0.45 below, which flattens the fan so the crown droops outwards.
    float a = (-80.0f + 40.0f * static_cast<float>(i)) * kPi / 180.0f;
    p.line(top, top + Vec2(std::sin(a), std::cos(a) * 0.45f) * (w * 0.09f), w * 0.022f,
           mul(hex(0x2FBF4A), tint));
  }
}

void hand(UiPainter& p, const Rect& box, const Color& tint) {
  Rect b = iconBox(box, 0.9f);
  float s = b.width;
  Color skin = mul(hex(0xFFFFFF), tint), edge = withAlpha(hex(0x1A2A55), 0.5f * tint.a);
  Rect finger{b.x + s * 0.38f, b.y + s * 0.35f, s * 0.2f, s * 0.6f};
  Rect palm{b.x + s * 0.25f, b.y + s * 0.02f, s * 0.55f, s * 0.5f};
  // Both outlines are painted before either fill. Finger and palm overlap, and drawing each with
  // its own outline in turn would leave a dark edge across the join.
  p.roundedRect(inset(finger, -s * 0.03f), s * 0.12f, edge);
  p.roundedRect(inset(palm, -s * 0.03f), s * 0.2f, edge);
  p.roundedRect(finger, s * 0.1f, skin);
  p.roundedRect(palm, s * 0.18f, skin);
}

}  // namespace

// The first match wins, so the order of the tests is part of the rules. Words are found anywhere
// in the name, and a specific word has to stand above a shorter one it contains: "JoystickHandle"
// also holds "hand", and "GemCounter" also holds "gem". Place a new word with the tests above and
// below it in mind.
SpriteLook spriteLookFor(std::string_view name) {
  // Without this an empty name would fail every search and come out as a rounded Panel.
  if (name.empty()) return SpriteLook::Plain;
  // Case-blind search in the name as written (no copy: this runs for every image every frame).
  auto has = [&](std::string_view w) {
    // Just the name's letters are lowered, so the words passed to `has` must be written in lower
    // case or they can never match.
    auto it = std::search(name.begin(), name.end(), w.begin(), w.end(), [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) == b;
    });
    return it != name.end();
  };
  // Tested first because these names also hold the word they spell: "SoundOnText" would otherwise
  // become the speaker icon.
  if (has("text") || has("caption")) return SpriteLook::Caption;
  if (has("splash") || has("loadingback")) return SpriteLook::Splash;
  if (has("joystickbase")) return SpriteLook::JoystickBase;
  if (has("joystickhandle") || has("knob")) return SpriteLook::JoystickHandle;
  if (has("multiplier")) return SpriteLook::MultiplierBar;
  if (has("barback") || has("sliderback") || has("groove")) return SpriteLook::BarBack;
  if (has("barfill") || has("sliderfill") || has("progress")) return SpriteLook::BarFill;
  if (has("backing") || has("plate")) return SpriteLook::Backing;
  if (has("gemcounter") || has("counter")) return SpriteLook::GemCounter;
  if (has("gem") || has("diamond")) return SpriteLook::Gem;
  // "novideo" contains "video", hence the exclusion; such a name reaches the next test unless it
  // also says "claim".
  if (has("claim") || (has("video") && !has("novideo"))) return SpriteLook::Claim;
  if (has("novideo")) return SpriteLook::NoVideo;
  // Stands above the icon words, so "PauseButton" is a green button, not the pause symbol.
  if (has("button")) return SpriteLook::Button;
  if (has("frame") || has("window") || has("popup")) return SpriteLook::Frame;
  if (has("row")) return SpriteLook::Row;
  if (has("gear") || has("settings")) return SpriteLook::Gear;
  if (has("pause")) return SpriteLook::Pause;
  if (has("retry") || has("restart")) return SpriteLook::Retry;
  // The "off" names must come before the plain ones, since "SoundOff" contains "sound" too. The
  // vibration pair below follows the same rule.
  if (has("soundoff") || has("mute")) return SpriteLook::SoundOff;
  if (has("sound")) return SpriteLook::SoundOn;
  if (has("vibrationoff")) return SpriteLook::VibrationOff;
  if (has("vibration")) return SpriteLook::VibrationOn;
  if (has("hand") || has("pointer")) return SpriteLook::Hand;
  if (has("swipe") || has("tutorial")) return SpriteLook::Swipe;
  if (has("people") || has("person")) return SpriteLook::People;
  if (has("hanger") || has("wardrobe")) return SpriteLook::Hanger;
  if (has("evolution") || has("mansion")) return SpriteLook::Evolution;
  return SpriteLook::Panel;
}

void drawSprite(UiPainter& p, std::string_view sprite, const Rect& full, const Color& tint,
                const SpriteFill& fill) {
  if (full.width <= 0 || full.height <= 0 || tint.a <= 0.002f) return;
  // The customisation screen's item and gender pictures.
  if (!fill.filled && isOutfitPicture(sprite)) {
    drawOutfitPicture(p, sprite, full, tint);
    return;
  }
  // The car and pet offers' pictures.
  if (!fill.filled && isPetOrCarPicture(sprite)) {
    drawPetOrCarPicture(p, sprite, full, tint);
    return;
  }
  const SpriteLook look = spriteLookFor(sprite);
  // The amount counts only for a filled image; otherwise the whole picture is drawn whatever
  // `fill.amount` holds. Values outside 0 to 1 are clamped.
  const float amount = fill.filled ? std::clamp(fill.amount, 0.0f, 1.0f) : 1.0f;
  if (amount <= 0) return;
  // A full amount does not stop here: at 1 the image falls through and is drawn as its real look
  // instead of a pie.
  if (fill.filled && fill.method == 2 && amount < 1) {
    // Clockwise from the top: a pie of the picture's colour.
    Color c = look == SpriteLook::Plain ? tint : mul(hex(0x48D25A), tint);
    if (look == SpriteLook::Panel) c = tint;
    // The pie is as wide as the shorter side, so it stays round in an oblong rectangle. An amount
    // of 0.25 sweeps 90 degrees.
    p.arc(centreOf(full), 0, std::min(full.width, full.height) * 0.5f, 0, 360 * amount, c);
    return;
  }
  Rect r = full;
  // The picture is laid out again in the smaller rectangle, not cut off: 200 wide at 0.3 becomes
  // 60 wide from the same left edge. Height shrinks towards the bottom in the same way.
  if (fill.filled && fill.method == 0) r.width *= amount;
  if (fill.filled && fill.method == 1) r.height *= amount;
  const float minSide = std::min(r.width, r.height);
  // There is no default case, so a look added to the enum draws nothing until it gets a case here.
  switch (look) {
    case SpriteLook::Plain:
      p.rect(r, tint);
      break;
    case SpriteLook::Panel:
      // The radius comes from the full rectangle, so the corners keep their size while the fill
      // moves.
      p.roundedRect(r, std::min(full.width, full.height) * 0.18f, tint);
      break;
    case SpriteLook::Splash:
      splash(p, r, tint);
      break;
    case SpriteLook::BarBack:
      p.roundedRect(r, r.height * 0.5f, mul(hex(0xFFFFFF, 0.95f), tint));
      // The groove's radius is the outer half height less the inset, 0.5 - 0.12 = 0.38, which
      // keeps the white rim evenly thick around the ends.
      p.roundedRect(inset(r, r.height * 0.12f), r.height * 0.38f, mul(hex(0x1C2E5C, 0.85f), tint));
      break;
    case SpriteLook::BarFill: {
      // The margin is taken off the full bar before the amount is applied. For 200 by 20 the inner
      // width is 193.6, so half full is 96.8, and the filling travels the groove's whole inner
      // length.
      Rect f = inset(full, full.height * 0.16f);
      f.width = std::max(0.0f, f.width * amount);
      if (fill.filled && fill.method == 1) f = inset(r, full.height * 0.16f);
      float rad = f.height * 0.5f;
      p.roundedRect(f, rad, mul(hex(0x5ED84A), tint));
      p.roundedRect({f.x + rad * 0.4f, f.y + f.height * 0.55f, std::max(0.0f, f.width - rad * 0.8f),
                     f.height * 0.28f},
                    f.height * 0.14f, withAlpha(hex(0xFFFFFF), 0.35f * tint.a));
      break;
    }
    case SpriteLook::Button:
      button(p, r, mul(hex(0x3CCB5A), tint));
      break;
    case SpriteLook::Claim: {
      button(p, r, mul(hex(0xFFA826), tint));
      // The square is half of a box 0.7 of the height wide. On a button 100 high it has a side of
      // 35 and starts 32.5 from the left.
      Rect ic = iconBox({r.x + r.height * 0.15f, r.y, r.height * 0.7f, r.height}, 0.5f);
      p.triangle({ic.x + ic.width * 0.2f, ic.y}, {ic.x + ic.width, ic.y + ic.height * 0.5f},
                 {ic.x + ic.width * 0.2f, ic.yMax()}, withAlpha(hex(0xFFFFFF), tint.a));
      break;
    }
    case SpriteLook::Frame:
      // The corner grows with the panel up to 40, which is reached when the shorter side is about
      // 333.
      p.panel(r, std::min(40.0f, minSide * 0.12f), mul(hex(0xFFFFFF), tint), minSide * 0.02f + 4);
      break;
    case SpriteLook::Row:
      p.roundedRect(r, minSide * 0.25f, mul(hex(0xEEF6FF, 0.95f), tint));
      break;
    case SpriteLook::Gem:
      gem(p, r, tint);
      break;
    case SpriteLook::GemCounter:
      // The tint's colour goes to the pill alone. The gem gets white with the tint's alpha, so it
      // keeps its own blues yet fades along.
      p.roundedRect(r, r.height * 0.5f, mul(hex(0x0E1A3A, 0.45f), tint));
      // The gem sits at the pill's left end, where the count leaves room for it.
      gem(p, {r.x + r.height * 0.08f, r.y, r.height, r.height}, {1, 1, 1, tint.a});
      break;
    case SpriteLook::Backing:
      // Dark enough for white figures on the pale road, light enough to see the road through.
      p.roundedRect(r, std::min(r.height, r.width) * 0.5f, mul(hex(0x0E1A3A, 0.62f), tint));
      break;
    case SpriteLook::Gear: {
      Rect b = iconBox(r, 0.9f);
      Vec2 c = centreOf(b);
      float s = b.width * 0.5f;
      p.disc(c, s, withAlpha(hex(0x1C2E5C), 0.35f * tint.a));
      Color g = mul(hex(0xFFFFFF), tint);
      for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * 45.0f * kPi / 180.0f;
        Vec2 d(std::sin(a), std::cos(a));
        // Each tooth starts at 0.3 of the radius, well under the hub of 0.55 drawn next, so the
        // inner ends are hidden. The hole in the middle is a blue disc on top, not a real opening.
        p.line(c + d * (s * 0.3f), c + d * (s * 0.78f), s * 0.26f, g);
      }
      p.disc(c, s * 0.55f, g);
      p.disc(c, s * 0.22f, withAlpha(hex(0x3D6BD8), tint.a));
      break;
    }
    case SpriteLook::Pause: {
      Rect b = iconBox(r, 0.9f);
      p.disc(centreOf(b), b.width * 0.5f, mul(hex(0x3D8BFF), tint));
      Color w = withAlpha(hex(0xFFFFFF), tint.a);
      // The bars span 0.32 to 0.44 and 0.56 to 0.68 of the width, so they sit evenly about the
      // centre.
      p.roundedRect(
          {b.x + b.width * 0.32f, b.y + b.height * 0.27f, b.width * 0.12f, b.height * 0.46f},
          b.width * 0.05f, w);
      p.roundedRect(
          {b.x + b.width * 0.56f, b.y + b.height * 0.27f, b.width * 0.12f, b.height * 0.46f},
          b.width * 0.05f, w);
      break;
    }
    case SpriteLook::Retry: {
      Rect b = iconBox(r, 0.9f);
      Vec2 c = centreOf(b);
      float s = b.width * 0.5f;
      p.disc(c, s, mul(hex(0xFFA826), tint));
      Color w = withAlpha(hex(0xFFFFFF), tint.a);
      // The ring starts 40 degrees past the top and sweeps 280, leaving an 80 degree gap centred
      // on the top.
      p.arc(c, s * 0.38f, s * 0.56f, 40, 280, w);
      float a = 40 * kPi / 180.0f;
      // The arrowhead sits where the ring starts. Its radius of 0.47 is midway between the ring's
      // 0.38 and 0.56, so changing the arc means moving this too.
      Vec2 tip = c + Vec2(std::sin(a), std::cos(a)) * (s * 0.47f);
      p.triangle(tip + Vec2(-s * 0.25f, s * 0.05f), tip + Vec2(s * 0.2f, s * 0.2f),
                 tip + Vec2(s * 0.05f, -s * 0.28f), w);
      break;
    }
    case SpriteLook::SoundOn:
    case SpriteLook::SoundOff: {
      p.roundedRect(iconBox(r), minSide * 0.25f, mul(hex(0x3D8BFF), tint));
      // The symbol takes just the tint's alpha and stays white, while the tile behind takes the
      // tint's colour.
      speaker(p, r, withAlpha(hex(0xFFFFFF), tint.a), look == SpriteLook::SoundOn);
      break;
    }
    case SpriteLook::VibrationOn:
    case SpriteLook::VibrationOff: {
      p.roundedRect(iconBox(r), minSide * 0.25f, mul(hex(0xB45AF2), tint));
      phone(p, r, withAlpha(hex(0xFFFFFF), tint.a), look == SpriteLook::VibrationOn);
      break;
    }
    case SpriteLook::Caption: {
      std::string words;
      std::string n(sprite);
      std::string lower;
      for (char ch : n)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
      const bool off = lower.find("off") != std::string::npos;
      // Sound and vibration names give fixed wording. Other names show as written without their
      // last four characters, so "TapText" reads "Tap".
      if (lower.find("sound") != std::string::npos)
        words = off ? "SOUND OFF" : "SOUND ON";
      else if (lower.find("vibration") != std::string::npos)
        words = off ? "VIBRATION OFF" : "VIBRATION ON";
      else
        words = n.substr(0, n.size() >= 4 ? n.size() - 4 : n.size());
      TextStyle st;
      st.size = r.height * 0.7f;
      st.color = mul(hex(0xFFFFFF), tint);
      st.outline = true;
      st.align = {-1, 0};
      p.text(words, r, st);
      break;
    }
    case SpriteLook::Hand:
      hand(p, r, tint);
      break;
    case SpriteLook::Swipe: {
      Vec2 c = centreOf(r);
      float s = minSide * 0.5f, w = r.width * 0.45f;
      Color a = withAlpha(hex(0xFFFFFF), 0.9f * tint.a);
      Color sh = withAlpha(hex(0x1A2A55), 0.35f * tint.a);
      // The whole figure is drawn as a shadow 4 lower, then again in white. Shadowing part by part
      // would let a later shadow darken a white piece already drawn.
      for (int pass = 0; pass < 2; ++pass) {
        Vec2 o = pass == 0 ? Vec2(0, -4) : Vec2(0, 0);
        Color col = pass == 0 ? sh : a;
        // The shaft runs to 0.7 of `w` and the heads begin at 0.65, so they overlap and no gap
        // shows between them.
        p.line(c + o + Vec2(-w * 0.7f, 0), c + o + Vec2(w * 0.7f, 0), s * 0.22f, col);
        p.triangle(c + o + Vec2(-w, 0), c + o + Vec2(-w * 0.65f, s * 0.4f),
                   c + o + Vec2(-w * 0.65f, -s * 0.4f), col);
        p.triangle(c + o + Vec2(w, 0), c + o + Vec2(w * 0.65f, -s * 0.4f),
                   c + o + Vec2(w * 0.65f, s * 0.4f), col);
      }
      break;
    }
    case SpriteLook::JoystickBase: {
      Vec2 c = centreOf(r);
      float s = minSide * 0.5f;
      p.disc(c, s, withAlpha(hex(0x0E1A3A), 0.25f * tint.a));
      p.arc(c, s * 0.88f, s, 0, 360, withAlpha(hex(0xFFFFFF), 0.75f * tint.a));
      break;
    }
    case SpriteLook::JoystickHandle: {
      Vec2 c = centreOf(r);
      float s = minSide * 0.5f;
      // The shadow has the knob's size and sits 0.08 of the radius lower, so it shows as a thin
      // crescent underneath.
      p.disc(c + Vec2(0, -s * 0.08f), s, withAlpha(hex(0x0E1A3A), 0.3f * tint.a));
      p.disc(c, s, mul(hex(0xFFFFFF), tint));
      p.disc(c, s * 0.7f, mul(hex(0xE4ECFA), tint));
      break;
    }
    case SpriteLook::MultiplierBar: {
      const std::array<unsigned, 7> bands = {0xFF4D5E, 0xFF8C26, 0xFFD726, 0x5ED84A,
                                             0xFFD726, 0xFF8C26, 0xFF4D5E};
      // Grown by 4 on each side to leave a white rim around the bands.
      p.roundedRect(inset(r, -4), r.height * 0.3f, mul(hex(0xFFFFFF), tint));
      // A bar 350 wide gives seven bands of 50. Each is drawn 0.5 wider to close hairline gaps,
      // and the last one's extra stays within the rim.
      float w = r.width / static_cast<float>(bands.size());
      for (std::size_t i = 0; i < bands.size(); ++i)
        p.rect({r.x + w * static_cast<float>(i), r.y, w + 0.5f, r.height},
               mul(hex(bands[i]), tint));
      break;
    }
    case SpriteLook::NoVideo: {
      p.panel(r, minSide * 0.2f, mul(hex(0x1C2E5C, 0.92f), tint), 6);
      break;
    }
    case SpriteLook::People:
      person(p, r, mul(hex(0xFFFFFF), tint));
      break;
    case SpriteLook::Hanger: {
      Rect b = iconBox(r, 0.85f);
      float s = b.width;
      Color c = mul(hex(0xFFFFFF), tint);
      Vec2 hook(b.x + s * 0.5f, b.y + s * 0.62f);
      // The hook runs from the left over the top to the bottom of its circle. The centre is 0.12
      // above `hook` and the outer radius is 0.12, so it ends exactly where the arms meet.
      p.arc(hook + Vec2(0, s * 0.12f), s * 0.06f, s * 0.12f, -90, 270, c);
      p.line(hook, {b.x + s * 0.05f, b.y + s * 0.25f}, s * 0.07f, c);
      p.line(hook, {b.x + s * 0.95f, b.y + s * 0.25f}, s * 0.07f, c);
      p.line({b.x + s * 0.05f, b.y + s * 0.25f}, {b.x + s * 0.95f, b.y + s * 0.25f}, s * 0.07f, c);
      break;
    }
    case SpriteLook::Evolution:
      // The stage is read from the name itself: "Mansion2" is stage 2 and gets three floors.
      house(p, r, tint, trailingNumber(sprite));
      break;
  }
}

}  // namespace soak
