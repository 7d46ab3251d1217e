/*
 * Builds the game's low-polygon models in code from boxes, cylinders, spheres, rings and prisms.
 * buildModel is the way in for a MeshRequest: it sends the kind to one function, passing on the
 * variant, style or size flags that function reads, and gives a grey box when no kind fits. The
 * functions fill a MeshBuilder of their own and return its finished mesh. Slot, colour and
 * placement stay set in the builder until they are changed, so the order of calls matters, and
 * helpers such as shorts and hairStyle draw with whatever their caller has set. The pieces of a
 * person share one frame and its numbers, so that separate meshes fit together. The road, kerb and
 * ring functions at the end work from measures instead of a variant.
 */
#include "render/ProceduralMeshes.h"

#include "platform/core/Mathf.h"
#include "render/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "render/CourseMeshes.h"
#include "render/MeshBuilder.h"

namespace soak {

namespace {

using placing::pitch;
using placing::roll;
using placing::translate;
using placing::yaw;

constexpr float kPi = mathf::kPi;

using S = Shape;
// Shapes marked with these two take the slot and colour already set in the builder, so the caller
// must set both before adding them.
constexpr int kSame = Shape::kSameSlot;
constexpr std::uint32_t kSameColour = Shape::kSameColour;

// Drops the variant's sign and wraps it round the palette, so the index stays in range: with six
// colours, 7 and -7 both give colour 1.
template <std::size_t N>
Color pick(const std::array<unsigned, N>& palette, int variant) {
  return hex(palette[static_cast<std::size_t>(std::abs(variant)) % N]);
}

// ------------------------------------------------------------------ the tub

struct TubLook {
  // `shell` colours both the outer wall and the inside of the basin, and `trim` the band low on
  // the outside.
  unsigned shell, rim, trim, floor;
  // `lights` adds a ring of bulbs, `gold` a ring on the rim and `steps` two steps behind the tub.
  bool lights, gold, steps;
};

// Tiers from a worn wooden barrel to a gold-and-marble spa.
constexpr std::array<TubLook, 9> kTubLooks = {{
    {0xB07A4E, 0x8A5A36, 0x6E4529, 0x9C7050, false, false, false},  // Poor
    {0xDCE6F0, 0xB8C8D8, 0x8EA4BA, 0xE8F0F8, false, false, false},  // Lousy
    {0xFFFFFF, 0xE8F2FF, 0x3D8BFF, 0xF0F8FF, false, false, true},   // Average
    {0xF4FBFF, 0xFFFFFF, 0x18C8E8, 0xE8FAFF, true, false, true},    // Glossy
    {0xFFD6E8, 0xFFF0F6, 0xFF6FA8, 0xFFE8F2, true, false, true},    // Adorable
    {0xFFD24A, 0xFFF2B0, 0xFF7A1A, 0xFFF0C0, true, false, true},    // Flashy
    {0x1F6F7A, 0xF2E6C8, 0xE8B83A, 0xDFF3F0, true, true, true},     // Elegant
    {0xC03AB8, 0xFFB8F0, 0x7A1F9C, 0xFFD8F8, true, false, true},    // Naughty
    {0xF6F2EA, 0xFFFFFF, 0xF0C030, 0xFFF6E0, true, true, true},     // Luxury
}};

// The variant is the tub's tier and is clamped, not wrapped, when the look is chosen: a tier of 12
// gets the look of tier 8.
Mesh tub(int variant) {
  const TubLook& look = kTubLooks[static_cast<std::size_t>(std::clamp(variant, 0, 8))];
  // All the round parts share this count, so their flat sides line up and leave no gaps.
  const int sides = variant >= 6 ? 20 : 16;
  const float R = ModelSizes::kTubRadius, rim = ModelSizes::kTubRimHeight;
  const float inner = ModelSizes::kBasinRadius;
  MeshBuilder b;
  b.slot(0).color(hex(look.shell));
  // The wall leans out from R - 0.15 at the foot to R at the top. It is left open above, because
  // the rim's tube starts exactly where it ends, 0.25 below the rim height.
  b.cylinder({0, 0, 0}, R - 0.15f, R, rim - 0.25f, sides, true, false);
  b.color(hex(look.rim)).tube({0, rim - 0.25f, 0}, R + 0.15f, inner, 0.25f, sides);
  b.color(hex(look.shell, 1))
      .tube({0, ModelSizes::kBasinFloor, 0}, inner + 0.05f, inner,
            rim - 0.25f - ModelSizes::kBasinFloor, sides);
  // Lifted by 0.01 so that the floor does not share a plane with the foot of the basin's inner
  // tube.
  b.color(hex(look.floor)).ring({0, ModelSizes::kBasinFloor + 0.01f, 0}, 0, inner, 0, 360, sides);
  // The band's inner radius of R - 0.2 lies inside the wall even at its narrowest, R - 0.15, so no
  // gap shows behind it. The barrel hoop uses the same trick.
  b.color(hex(look.trim)).tube({0, 0.35f, 0}, R + 0.04f, R - 0.2f, 0.22f, sides);
  if (variant == 0) {
    // Barrel hoops.
    b.color(hex(0x4A3A30)).tube({0, 1.05f, 0}, R + 0.02f, R - 0.2f, 0.16f, sides);
  }
  if (look.gold) b.color(hex(0xF2C230)).tube({0, rim - 0.02f, 0}, R + 0.2f, R + 0.05f, 0.1f, sides);
  if (look.steps) {
    b.color(hex(look.rim));
    // The steps stand on the -z side. The lower one ends at y = 0.7, where the upper one begins,
    // and the upper one reaches 0.1 past the tub's outer radius so that they join.
    b.box({0, 0.35f, -R - 0.35f}, {1.6f, 0.7f, 0.7f});
    b.box({0, 0.9f, -R - 0.15f}, {1.6f, 0.4f, 0.5f});
  }
  if (look.lights) {
    // The bulbs have a slot of their own, so their material can differ from the tub's.
    b.slot(1).color(hex(variant == 7 ? 0xFF5CF0 : 0x7CF8FF));
    for (int i = 0; i < 8; ++i) {
      // Starting at 22.5 degrees keeps the bulbs clear of 0, the front, and of 180, the middle of
      // the steps: they fall at 22.5, 67.5 and so on to 337.5.
      float a = 22.5f + 45.0f * static_cast<float>(i);
      float x = std::sin(a * kPi / 180.0f) * (R + 0.02f),
            z = std::cos(a * kPi / 180.0f) * (R + 0.02f);
      b.sphere({x, 0.95f, z}, {0.13f, 0.13f, 0.13f}, 3, 5);
    }
  }
  return b.finish();
}

// ------------------------------------------------------------------ people and clothes

// A person stands on the origin, faces +z and is one unit tall. Pieces (hair, shorts, beards,
// necklaces, skins) are separate meshes that sit on the same frame. A wide figure is a big man.

struct Figure {
  float torso;  ///< radius of the waist
  float chest;  ///< radius of the chest
  float arm;    ///< x of the arms
};

// The one place where clothes and skin marks get a body's width from. The torso tables repeat
// these radii as plain numbers (0.13 and 0.155, or 0.19 and 0.2), so change both together or
// shorts and marks will no longer fit.
Figure figure(bool wide) {
  return wide ? Figure{0.19f, 0.2f, 0.26f} : Figure{0.13f, 0.155f, 0.2f};
}

// Legs, torso (a big man's with a belly) and neck, in the skin's slot.
constexpr Shape kSlimTorso[] = {
    S::box(0, 0xFFFFFF, {-0.075f, 0.2f, 0}, {0.1f, 0.4f, 0.11f}),
    S::box(0, 0xFFFFFF, {0.075f, 0.2f, 0}, {0.1f, 0.4f, 0.11f}),
    S::cylinder(0, 0xFFFFFF, {0, 0.44f, 0}, 0.13f, 0.155f, 0.32f, 7),
    S::box(0, 0xFFFFFF, {0, 0.78f, 0}, {0.07f, 0.06f, 0.07f}),
};
// The belly is a sphere set 0.06 forward: it reaches z = 0.23, while the torso's own radius is at
// most 0.2.
constexpr Shape kWideTorso[] = {
    S::box(0, 0xFFFFFF, {-0.075f, 0.2f, 0}, {0.1f, 0.4f, 0.11f}),
    S::box(0, 0xFFFFFF, {0.075f, 0.2f, 0}, {0.1f, 0.4f, 0.11f}),
    S::cylinder(0, 0xFFFFFF, {0, 0.44f, 0}, 0.19f, 0.2f, 0.32f, 7),
    S::sphere(0, 0xFFFFFF, {0, 0.56f, 0.06f}, {0.19f, 0.15f, 0.17f}, 4, 7),
    S::box(0, 0xFFFFFF, {0, 0.78f, 0}, {0.07f, 0.06f, 0.07f}),
};
// Centred on the origin, so that bodyFigure can turn it about its own middle before moving it to a
// shoulder.
constexpr Shape kArm[] = {S::box(0, 0xFFFFFF, {0, 0, 0}, {0.075f, 0.3f, 0.085f})};
// The head, and the face (slot 3, never recoloured): eyes and a smile.
constexpr Shape kHead[] = {
    S::sphere(0, 0xFFFFFF, {0, 0.875f, 0}, {0.12f, 0.13f, 0.12f}, 4, 7),
    S::box(3, 0x2A2233, {-0.045f, 0.885f, 0.112f}, {0.025f, 0.03f, 0.02f}),
    S::box(3, 0x2A2233, {0.045f, 0.885f, 0.112f}, {0.025f, 0.03f, 0.02f}),
    S::box(3, 0xD04848, {0, 0.835f, 0.11f}, {0.06f, 0.015f, 0.02f}),
};

// Adds the torso, arms and head. The skin is white in slot 0, ready for the material's colour.
void bodyFigure(MeshBuilder& b, bool wide) {
  const Figure f = figure(wide);
  b.shapes(wide ? std::span<const Shape>(kWideTorso) : std::span<const Shape>(kSlimTorso));
  // The arms get opposite rolls of 8 degrees, which swing both hands a little outwards.
  b.place(translate({-f.arm, 0.62f, 0}) * roll(-8)).shapes(kArm);
  b.place(translate({f.arm, 0.62f, 0}) * roll(8)).shapes(kArm);
  // The head's numbers are in the person's frame, so the arm's placement has to be cleared first.
  b.resetPlace();
  b.shapes(kHead);
}

// One box from y = 0.355 to 0.505, which bridges the gap between the legs' top at 0.4 and the
// torso's foot at 0.44. It is 0.30 wide on a slim figure and 0.42 on a wide one. The caller sets
// slot and colour.
void shorts(MeshBuilder& b, bool wide) {
  const Figure f = figure(wide);
  b.box({0, 0.43f, 0}, {f.torso * 2 + 0.04f, 0.15f, f.torso * 1.3f + 0.03f});
}

// Each hair style's pieces, in the slot and colour the caller chose.
constexpr Shape kHairShort[] = {
    S::sphere(kSame, kSameColour, {0, 0.905f, -0.018f}, {0.128f, 0.105f, 0.13f}, 3, 7)};
constexpr Shape kHairCurly[] = {
    S::sphere(kSame, kSameColour, {0, 0.91f, -0.018f}, {0.13f, 0.105f, 0.132f}, 3, 7)};
// The crest runs from y = 0.94 to 1.06 and is sunk into the cap of hair, which ends at 0.99.
constexpr Shape kHairMohawk[] = {
    S::sphere(kSame, kSameColour, {0, 0.9f, -0.02f}, {0.124f, 0.09f, 0.126f}, 3, 7),
    S::box(kSame, kSameColour, {0, 1.0f, -0.02f}, {0.045f, 0.12f, 0.24f}),
};
constexpr Shape kHairBuzz[] = {
    S::sphere(kSame, kSameColour, {0, 0.9f, -0.01f}, {0.125f, 0.1f, 0.126f}, 3, 7)};
constexpr Shape kHairPonytail[] = {
    S::sphere(kSame, kSameColour, {0, 0.91f, -0.018f}, {0.13f, 0.108f, 0.132f}, 3, 7)};
// Hangs from its own origin, from 0.01 above to 0.17 below, so a pitch turns it about its upper
// end.
constexpr Shape kPonytail[] = {S::box(kSame, kSameColour, {0, -0.08f, 0}, {0.06f, 0.18f, 0.06f})};
constexpr Shape kHairLong[] = {
    S::sphere(kSame, kSameColour, {0, 0.91f, -0.018f}, {0.132f, 0.11f, 0.134f}, 3, 7),
    S::box(kSame, kSameColour, {0, 0.8f, -0.09f}, {0.22f, 0.22f, 0.06f}),
};
// The index is the style number. hairStyle adds extra pieces for 1 and 4 by number, so the order
// here must stay in step with it.
constexpr std::array<std::span<const Shape>, 6> kHairStyles = {
    kHairShort, kHairCurly, kHairMohawk, kHairBuzz, kHairPonytail, kHairLong};

void hairStyle(MeshBuilder& b, int style) {
  // Any other number, negative ones included, falls back to style 0, the short hair.
  const bool known = style >= 1 && style <= 5;
  b.shapes(kHairStyles[known ? static_cast<std::size_t>(style) : 0]);
  if (style == 1) {  // curls
    // Six small balls 60 degrees apart on a circle of radius 0.1, moved back by 0.02 to sit over
    // the cap of hair.
    for (int i = 0; i < 6; ++i) {
      float a = static_cast<float>(i) * 60.0f * kPi / 180.0f;
      b.sphere({std::sin(a) * 0.1f, 0.97f, std::cos(a) * 0.1f - 0.02f}, {0.055f, 0.05f, 0.055f}, 2,
               5);
    }
  } else if (style == 4) {
    // The pitch is applied before the move, so the tail turns about the point where it meets the
    // head. The placement is cleared afterwards because callers go on in the person's frame.
    b.place(translate({0, 0.86f, -0.13f}) * pitch(25)).shapes(kPonytail).resetPlace();
  }
}

// A whole person in one mesh: skin in slot 0, clothes in 1, hair in 2 and the face in 3. The white
// parts wait for their material's colour.
Mesh person(int variant) {
  MeshBuilder b;
  bodyFigure(b, false);
  b.slot(1).color({1, 1, 1, 1});
  shorts(b, false);
  // Odd variants get a band round the chest, 0.15 to 0.158 in radius, just outside the torso it
  // covers. As 6 is even, the band goes with hair styles 1, 3 and 5: variant 5 has the band and
  // long hair, variant 7 the band and curls.
  if (variant % 2 == 1) b.cylinder({0, 0.6f, 0}, 0.15f, 0.158f, 0.09f, 7);
  b.slot(2).color({1, 1, 1, 1});
  hairStyle(b, variant % 6);
  return b.finish();
}

// The bare figure alone; hair, beard, swimsuit and the rest are meshes of their own on the same
// frame.
Mesh body(bool wide) {
  MeshBuilder b;
  bodyFigure(b, wide);
  return b.finish();
}

// Holds only what lies on top of a body: nose and ears in the skin's slot 0, and the marks of the
// style in slot 1. `wide` must match the body it is worn on. A style other than 1, 2 or 3 adds no
// marks.
Mesh skin(int style, bool wide) {
  const Figure f = figure(wide);
  MeshBuilder b;
  // Nose and ears, in the skin's own colour.
  static constexpr Shape kNoseAndEars[] = {
      S::box(0, 0xFFFFFF, {0, 0.86f, 0.125f}, {0.03f, 0.04f, 0.03f}),
      S::box(0, 0xFFFFFF, {-0.122f, 0.875f, 0}, {0.02f, 0.05f, 0.035f}),
      S::box(0, 0xFFFFFF, {0.122f, 0.875f, 0}, {0.02f, 0.05f, 0.035f}),
  };
  b.shapes(kNoseAndEars);
  b.slot(1);
  if (style == 1) {  // tattoos on an arm and the chest
    b.color(hex(0x2C5A6E));
    // Uses the x and the 8-degree roll of the arm in bodyFigure, with a box slightly thicker than
    // the arm (0.08 by 0.09 against 0.075 by 0.085) so that it shows on the surface. It must
    // follow any change to the arm.
    b.place(translate({f.arm, 0.66f, 0}) * roll(8)).box({0.0f, 0, 0}, {0.08f, 0.06f, 0.09f});
    b.resetPlace();
    // Depth follows the chest's radius: z is about 0.144 on a slim figure and 0.186 on a wide one.
    b.box({0.06f, 0.68f, f.chest * 0.93f}, {0.06f, 0.05f, 0.02f});
  } else if (style == 2) {  // freckles
    b.color(hex(0xB06A3E));
    // Three freckles on each cheek; those on the -x side sit at y = 0.865 and the others at 0.85,
    // so the two sides are not exact mirrors.
    for (float x : {-0.07f, -0.05f, -0.06f, 0.05f, 0.07f, 0.06f})
      b.box({x, 0.855f + (x < 0 ? 0.01f : -0.005f), 0.108f}, {0.012f, 0.012f, 0.01f});
  } else if (style == 3) {  // chest hair
    // Width and depth both scale with the chest, so the patch is about 0.14 wide on a slim figure
    // and 0.18 on a wide one.
    b.color(hex(0x3B2A1E)).box({0, 0.66f, f.chest * 0.95f}, {f.chest * 0.9f, 0.1f, 0.02f});
  }
  return b.finish();
}

Mesh beard(int style) {
  static constexpr Shape kStubble[] = {
      S::box(0, 0xFFFFFF, {0, 0.815f, 0.075f}, {0.19f, 0.06f, 0.09f})};
  static constexpr Shape kFull[] = {
      S::box(0, 0xFFFFFF, {0, 0.81f, 0.06f}, {0.2f, 0.1f, 0.12f}),
      S::box(0, 0xFFFFFF, {0, 0.78f, 0.09f}, {0.14f, 0.06f, 0.08f}),
  };
  static constexpr Shape kGoatee[] = {S::box(0, 0xFFFFFF, {0, 0.8f, 0.1f}, {0.06f, 0.07f, 0.05f})};
  // Each leaves the smile showing.
  MeshBuilder b;
  // Style 1 is the full beard, 2 the goatee, and any other number stubble. The arrays have
  // different lengths and so different types, which is why each is turned into a span before the
  // choice.
  b.shapes(style == 1   ? std::span<const Shape>(kFull)
           : style == 2 ? std::span<const Shape>(kGoatee)
                        : std::span<const Shape>(kStubble));
  return b.finish();
}

// Styles 0 and 3 have 14 small blocks, styles 1 and 2 have 10 round beads, and style 3 also
// carries a pendant in front.
Mesh necklace(int style) {
  MeshBuilder b;
  b.color({1, 1, 1, 1});
  const int beads = style == 0 || style == 3 ? 14 : 10;
  for (int i = 0; i < beads; ++i) {
    float a = (static_cast<float>(i) / static_cast<float>(beads)) * 360.0f * kPi / 180.0f;
    // Subtracting the cosine makes the ring hang lower in front: y is 0.725 at the chest and 0.785
    // at the nape.
    Vec3 at(std::sin(a) * 0.1f, 0.755f - 0.03f * std::cos(a), std::cos(a) * 0.095f);
    if (style == 1 || style == 2)
      b.sphere(at, {0.022f, 0.022f, 0.022f}, 2, 4);
    else
      b.box(at, {0.025f, 0.015f, 0.025f});
  }
  if (style == 3) b.box({0, 0.68f, 0.12f}, {0.05f, 0.04f, 0.04f});
  return b.finish();
}

constexpr std::array<unsigned, 6> kHatColours = {0xF2D27A, 0xFF4D5E, 0x2F7BFF,
                                                 0x2A2A33, 0xFF7AC8, 0x38D27A};
constexpr std::array<unsigned, 8> kSwimColours = {0xFF4F8B, 0x18CCCC, 0xFFD726, 0xFF8C26,
                                                  0x9A59F2, 0xF2333F, 0x8CE640, 0x3380FF};

// The colour repeats every six variants and the shape every three, so variants 1 and 4 are both
// caps but in different colours.
Mesh hat(int variant) {
  MeshBuilder b;
  b.color(pick(kHatColours, variant));
  // A cap with a peak, or a brimmed hat with a band.
  static constexpr Shape kCap[] = {
      S::sphere(0, kSameColour, {0, 0.93f, -0.005f}, {0.135f, 0.09f, 0.135f}, 3, 8),
      S::box(0, kSameColour, {0, 0.94f, 0.15f}, {0.18f, 0.02f, 0.12f}),
  };
  // The band is 0.002 wider than the crown's foot and has no end faces, so it shows as a thin
  // strip round the crown.
  static constexpr Shape kBrimmed[] = {
      S::cylinder(0, kSameColour, {0, 0.95f, 0}, 0.24f, 0.24f, 0.02f, 10),
      S::cylinder(0, kSameColour, {0, 0.97f, 0}, 0.13f, 0.11f, 0.11f, 8),
      S::cylinder(0, 0x2A2A33, {0, 0.97f, 0}, 0.132f, 0.132f, 0.03f, 8, false, false),
  };
  b.shapes(variant % 3 == 1 ? std::span<const Shape>(kCap) : std::span<const Shape>(kBrimmed));
  return b.finish();
}

// Two lenses, the bridge between them and two side pieces running back to the ears, all in one
// colour that depends on whether the variant is odd.
Mesh glasses(int variant) {
  MeshBuilder b;
  static constexpr Shape kFrames[] = {
      S::box(0, kSameColour, {-0.048f, 0.885f, 0.12f}, {0.075f, 0.05f, 0.02f}),
      S::box(0, kSameColour, {0.048f, 0.885f, 0.12f}, {0.075f, 0.05f, 0.02f}),
      S::box(0, kSameColour, {0, 0.895f, 0.12f}, {0.03f, 0.012f, 0.015f}),
      S::box(0, kSameColour, {-0.12f, 0.89f, 0.06f}, {0.012f, 0.012f, 0.12f}),
      S::box(0, kSameColour, {0.12f, 0.89f, 0.06f}, {0.012f, 0.012f, 0.12f}),
  };
  b.color(variant % 2 ? hex(0xFF4DA6) : hex(0x1A1A22)).shapes(kFrames);
  return b.finish();
}

Mesh hair(int style) {
  MeshBuilder b;
  b.color({1, 1, 1, 1});
  hairStyle(b, style);
  return b.finish();
}

// Shares shorts with person, so it fits the same figures. Without `designed` it stays white and
// leaves the colour to the material.
Mesh swimsuit(int variant, bool wide, bool designed) {
  MeshBuilder b;
  b.color(designed ? pick(kSwimColours, variant) : Color{1, 1, 1, 1});
  shorts(b, wide);
  return b.finish();
}

// The green mark reaches y = 0.009 while the note's top is at 0.006, so it lies on the upper face
// without sharing its plane.
Mesh banknote() {
  static constexpr Shape kNote[] = {
      S::box(0, 0xFFFFFF, {0, 0, 0}, {0.18f, 0.012f, 0.09f}),
      S::box(1, 0x3E7A36, {0, 0.007f, 0}, {0.05f, 0.004f, 0.05f}),
  };
  return MeshBuilder().shapes(kNote).finish();
}

// ------------------------------------------------------------------ the course

Mesh gate(int variant) {
  MeshBuilder b;
  // The panel takes the material's colour (and its see-through alpha).
  static constexpr Shape kPanel[] = {S::box(0, 0xFFFFFF, {0, 0.5f, 0}, {0.96f, 0.96f, 0.04f})};
  // The posts' inner edges are at x = 0.47 and the panel runs to 0.48, so the panel is tucked into
  // the frame with no slit. The frame is also twice as thick as the panel.
  static constexpr Shape kFrame[] = {
      S::box(1, kSameColour, {-0.5f, 0.5f, 0}, {0.06f, 1.0f, 0.08f}),
      S::box(1, kSameColour, {0.5f, 0.5f, 0}, {0.06f, 1.0f, 0.08f}),
      S::box(1, kSameColour, {0, 1.0f, 0}, {1.06f, 0.06f, 0.08f}),
  };
  b.shapes(kPanel);
  b.color(variant % 2 ? hex(0xFFE14D) : hex(0xFFFFFF)).shapes(kFrame);
  return b.finish();
}

// A block one unit on each side, standing on the ground. Four rows of 0.25 fill it exactly,
// centred at y = 0.125, 0.375, 0.625 and 0.875, and the pale top slab juts out 0.02 on each side.
Mesh wall(int) {
  MeshBuilder b;
  const std::array<unsigned, 2> rows = {0xE86A4A, 0xD45A3E};
  for (int i = 0; i < 4; ++i) {
    b.color(hex(rows[static_cast<std::size_t>(i % 2)]));
    float y = 0.125f + 0.25f * static_cast<float>(i);
    b.box({0, y, 0}, {1.0f, 0.25f, 1.0f});
  }
  b.color(hex(0xF4E6D8)).box({0, 1.0f, 0}, {1.04f, 0.04f, 1.04f});
  return b.finish();
}

// Three different obstacles, chosen by the remainder of the variant by 3; anything but 1 or 2
// gives the cone.
Mesh obstacle(int variant) {
  static constexpr Shape kPoleFoot[] = {S::cylinder(0, 0x555560, {0, 0, 0}, 0.35f, 0.3f, 0.08f, 8)};
  static constexpr Shape kBarrierLegs[] = {
      S::box(0, 0x555560, {-0.8f, 0.35f, 0}, {0.1f, 0.7f, 0.1f}),
      S::box(0, 0x555560, {0.8f, 0.35f, 0}, {0.1f, 0.7f, 0.1f}),
  };
  static constexpr Shape kCone[] = {
      S::cylinder(0, 0xFF7A1A, {0, 0.08f, 0}, 0.32f, 0.04f, 0.9f, 8),
      S::cylinder(0, 0xFFFFFF, {0, 0.42f, 0}, 0.21f, 0.17f, 0.14f, 8, false, false),
      S::box(0, 0xFF7A1A, {0, 0.04f, 0}, {0.8f, 0.08f, 0.8f}),
  };
  MeshBuilder b;
  switch (variant % 3) {
    case 1:  // a striped pole
      // Six pieces of 0.35 make a pole 2.1 high, starting with red at the foot.
      for (int i = 0; i < 6; ++i) {
        b.color(i % 2 ? hex(0xFFFFFF) : hex(0xF23A3A));
        b.cylinder({0, 0.35f * static_cast<float>(i), 0}, 0.15f, 0.15f, 0.35f, 8);
      }
      b.shapes(kPoleFoot);
      break;
    case 2:  // a barrier
      // Four boards 0.5 wide, centred at x = -0.75, -0.25, 0.25 and 0.75, make an unbroken bar
      // from -1 to 1.
      for (int i = 0; i < 4; ++i) {
        b.color(i % 2 ? hex(0xFFFFFF) : hex(0xF23A3A));
        b.box({-0.75f + 0.5f * static_cast<float>(i), 0.7f, 0}, {0.5f, 0.35f, 0.12f});
      }
      b.shapes(kBarrierLegs);
      break;
    default:  // a traffic cone
      b.shapes(kCone);
  }
  return b.finish();
}

// A wedge that rises from y = 0 at z = -0.5 to 0.4 at z = 0.5. It has a slope, a back and two
// sides but no underside.
Mesh ramp(int) {
  MeshBuilder b;
  const float h = 0.4f;
  // Stripes across the slope.
  for (int i = 0; i < 5; ++i) {
    // Each stripe starts at the height where the one before it ended, so the slope has no steps:
    // stripe 2 goes from z = -0.1 to 0.1 and from y = 0.16 to 0.24.
    float z0 = -0.5f + 0.2f * static_cast<float>(i), z1 = z0 + 0.2f;
    float y0 = h * static_cast<float>(i) / 5.0f, y1 = h * static_cast<float>(i + 1) / 5.0f;
    b.color(i % 2 ? hex(0xFFFFFF) : hex(0xFFB020));
    b.quad({-0.5f, y0, z0}, {-0.5f, y1, z1}, {0.5f, y1, z1}, {0.5f, y0, z0});
  }
  b.color(hex(0xE08A10));
  b.quad({-0.5f, 0, 0.5f}, {-0.5f, h, 0.5f}, {0.5f, h, 0.5f}, {0.5f, 0, 0.5f});  // back
  // The two sides list their corners in opposite turns, so that both face outwards.
  b.triangle({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {-0.5f, h, 0.5f});
  b.triangle({0.5f, 0, -0.5f}, {0.5f, h, 0.5f}, {0.5f, 0, 0.5f});
  return b.finish();
}

// A one-unit length of trough without end walls. The pale sheet is 0.9 wide and exactly fills the
// space between the side walls, just above the bed.
Mesh slide(int) {
  static constexpr Shape kTrough[] = {
      S::box(0, 0x2AA8FF, {0, 0.05f, 0}, {1.0f, 0.1f, 1.0f}),
      S::box(0, 0xFFE14D, {-0.48f, 0.2f, 0}, {0.06f, 0.4f, 1.0f}),
      S::box(0, 0xFFE14D, {0.48f, 0.2f, 0}, {0.06f, 0.4f, 1.0f}),
      S::box(0, 0x9BE6FF, {0, 0.11f, 0}, {0.9f, 0.02f, 1.0f}),
  };
  return MeshBuilder().shapes(kTrough).finish();
}

Mesh sign(int variant) {
  static constexpr Shape kBoard[] = {S::box(0, 0xFFFFFF, {0, 1.6f, 0}, {2.0f, 1.0f, 0.1f})};
  // The edge is larger than the board but thinner, 0.06 against 0.1. It therefore shows as a
  // border 0.06 wide round the board and never covers its face. The post ends at y = 1.1, the
  // board's lower edge.
  static constexpr Shape kEdgeAndPost[] = {
      S::box(1, kSameColour, {0, 1.6f, 0.0f}, {2.12f, 1.12f, 0.06f}),
      S::box(1, 0x8A6A4E, {0, 0.55f, -0.02f}, {0.14f, 1.1f, 0.1f}),
  };
  MeshBuilder b;
  b.shapes(kBoard);
  b.color(variant % 2 ? hex(0x3D8BFF) : hex(0xFF4F8B)).shapes(kEdgeAndPost);
  return b.finish();
}

// The piece starts at z = 0 and runs to z = 1, unlike the centred pieces such as ramp and slide.
Mesh raisedRoad(int) {
  MeshBuilder b;
  b.color(hex(0x9EA8BA)).box({0, 0.5f, 0.5f}, {1.0f, 1.0f, 1.0f});
  // Laid 0.001 above the block's top so that the two surfaces do not flicker through each other.
  b.color(hex(0xB4BDCC))
      .quad({-0.5f, 1.001f, 0}, {-0.5f, 1.001f, 1}, {0.5f, 1.001f, 1}, {0.5f, 1.001f, 0});
  static constexpr Shape kEdges[] = {
      S::box(0, 0xFFFFFF, {-0.47f, 1.02f, 0.5f}, {0.03f, 0.04f, 1.0f}),
      S::box(0, 0xFFFFFF, {0.47f, 1.02f, 0.5f}, {0.03f, 0.04f, 1.0f}),
  };
  b.shapes(kEdges);
  return b.finish();
}

// Adds one palm with its foot at `at`: trunk in slot 1, leaves in slot 0, nut in slot 2. It leaves
// the builder on slot 2 with no placement, so a caller must set its own slot afterwards if it
// needs another.
void palm(MeshBuilder& b, const Vec3& at, float height, float turn) {
  b.slot(1).color(hex(0xA87A4E));
  const int pieces = 4;
  for (int i = 0; i < pieces; ++i) {
    float t = static_cast<float>(i) / pieces;
    // The trunk bends as t squared, so it stands straight at the foot and leans more towards the
    // top. A piece's upper radius equals the next one's lower radius, for example 0.20 between the
    // first two, and the extra 0.02 of height hides the joints.
    b.cylinder(at + Vec3(0.25f * t * t, height * t, 0), 0.22f - 0.08f * t, 0.2f - 0.08f * t,
               height / pieces + 0.02f, 6, i == 0, false);
  }
  Vec3 top = at + Vec3(0.25f, height, 0);
  // The leaves take the material's colour (a scene's green); green without one.
  b.slot(0).color(hex(0xC8FFC0));
  for (int i = 0; i < 6; ++i) {
    float a = turn + 60.0f * static_cast<float>(i);
    // The leaf's box runs from z = 0 to 2.2, so it is rooted at the trunk's top. It is pitched
    // first and then turned round the trunk, which gives all six leaves the same slope.
    b.place(translate(top) * yaw(a) * pitch(14)).box({0, 0, 1.1f}, {0.5f, 0.08f, 2.2f});
  }
  b.resetPlace();
  b.slot(2).color(hex(0x6E4A2A)).sphere(top + Vec3(0, -0.2f, 0.2f), {0.16f, 0.16f, 0.16f}, 3, 5);
}

Mesh roadside(int variant) {
  MeshBuilder b;
  // The ground goes 20 units past both ends of the straight road, so its edges lie beyond them.
  const float z0 = -20, z1 = ModelSizes::kStraightRoadLength + 20;
  b.color(hex(0x5ED25A)).box({0, -0.2f, (z0 + z1) * 0.5f}, {12.0f, 0.4f, z1 - z0});
  // The sand is one unit wider on each side and its top is 0.15 below the grass, which makes a low
  // beach along the edge.
  b.color(hex(0xF6DFA0)).box({0, -0.35f, (z0 + z1) * 0.5f}, {14.0f, 0.4f, z1 - z0});
  int i = 0;
  // A palm stands every 14 units on alternating sides. With variant 0 the first is at x = -2.5, z
  // = -14, and its bush at x = 1.5, z = -7. Heights go round 3.6, 4.2 and 4.8 and the leaves turn
  // by 17 degrees a palm, so that neighbours differ.
  for (float z = z0 + 6; z < z1; z += 14.0f, ++i) {
    float x = (i % 2 ? 2.5f : -2.5f) + (variant % 2 ? 0.8f : 0.0f);
    palm(b, {x, 0, z}, 3.6f + 0.6f * static_cast<float>(i % 3), 17.0f * static_cast<float>(i));
    // No slot is set here, so the bush shares slot 2 with the nut that palm has just added.
    b.color(hex(0x3FAE4A)).sphere({-x * 0.6f, 0.3f, z + 7}, {0.9f, 0.6f, 0.9f}, 3, 6);
  }
  return b.finish();
}

Mesh arch() {
  MeshBuilder b;
  // Two pillars just outside a twenty-unit road, a beam low enough to be seen under the top
  // of the screen on the way in, and a board hanging from it for the word.
  constexpr float kBeamLow = 5.9f, kBeamHigh = 7.3f, kHalf = 11.7f, kDepth = 0.6f;
  b.slot(0).color({1, 1, 1, 1});
  // The pillars' inner faces are at x = 10.1, just clear of a road that ends at 10.
  for (float x : {-10.8f, 10.8f}) {
    b.box({x, 3.1f, 0}, {1.4f, 6.2f, 1.4f});  // into the beam: no shared face with it
    b.box({x, 0.2f, 0}, {1.9f, 0.4f, 1.9f});
  }
  // The beam is made of separate faces: its chequered band is part of its front and back,
  // never a second surface laid over them, so no two faces share a plane.
  constexpr float kBandLow = 6.2f, kBandHigh = 7.0f;
  // 26 squares across 23.4 units make cells 0.9 wide, and the two rows are 0.4 high each.
  constexpr int kSquares = 26;
  const float cell = 2 * kHalf / static_cast<float>(kSquares);
  b.quad({-kHalf, kBeamHigh, -kDepth}, {-kHalf, kBeamHigh, kDepth}, {kHalf, kBeamHigh, kDepth},
         {kHalf, kBeamHigh, -kDepth});
  b.quad({-kHalf, kBeamLow, -kDepth}, {kHalf, kBeamLow, -kDepth}, {kHalf, kBeamLow, kDepth},
         {-kHalf, kBeamLow, kDepth});
  for (float x : {-kHalf, kHalf}) {
    // The sign turns the corner order round for the left end, so that both ends face outwards.
    const float s = x < 0 ? -1.0f : 1.0f;
    b.quad({x, kBeamLow, -kDepth * s}, {x, kBeamHigh, -kDepth * s}, {x, kBeamHigh, kDepth * s},
           {x, kBeamLow, kDepth * s});
  }
  for (float z : {-kDepth, kDepth}) {
    // Seen from -z the corners run clockwise left to right; from +z the other way.
    auto face = [&](float x0, float x1, float y0, float y1) {
      if (z < 0)
        b.quad({x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z});
      else
        b.quad({x1, y0, z}, {x1, y1, z}, {x0, y1, z}, {x0, y0, z});
    };
    // The plain strips above and below the band go in slot 0, the arch's own colour; the squares
    // go in slot 1 so that they keep theirs. The loop comes back here for the second face, so the
    // slot must be set again.
    b.slot(0).color({1, 1, 1, 1});
    face(-kHalf, kHalf, kBeamLow, kBandLow);
    face(-kHalf, kHalf, kBandHigh, kBeamHigh);
    b.slot(1);
    for (int i = 0; i < kSquares; ++i)
      for (int row = 0; row < 2; ++row) {
        // Adding the row to the column shifts the upper row by one square, which turns stripes
        // into a chequered pattern.
        b.color(((i + row) % 2) ? hex(0x1A1A22) : hex(0xFFFFFF));
        const float x0 = -kHalf + cell * static_cast<float>(i);
        const float y0 = kBandLow + (kBandHigh - kBandLow) * 0.5f * static_cast<float>(row);
        face(x0, x0 + cell, y0, y0 + (kBandHigh - kBandLow) * 0.5f);
      }
  }
  // The board: two short hangers and a dark panel in a gold frame (the frame takes the arch's
  // colour); the word stands in front of it, well clear of its face.
  static constexpr Shape kBoard[] = {
      S::box(0, 0xFFFFFF, {-2.6f, 5.55f, 0}, {0.16f, 0.6f, 0.16f}),
      S::box(0, 0xFFFFFF, {2.6f, 5.55f, 0}, {0.16f, 0.6f, 0.16f}),
      S::box(0, 0xFFFFFF, {0, 5.25f, 0}, {6.8f, 0.22f, 0.3f}),
      S::box(0, 0xFFFFFF, {0, 3.05f, 0}, {6.8f, 0.22f, 0.3f}),
      S::box(0, 0xFFFFFF, {-3.29f, 4.15f, 0}, {0.22f, 1.98f, 0.3f}),
      S::box(0, 0xFFFFFF, {3.29f, 4.15f, 0}, {0.22f, 1.98f, 0.3f}),
      S::box(1, 0x1C2E5C, {0, 4.15f, 0}, {6.36f, 1.98f, 0.16f}),
  };
  // The frame's bars meet the panel edge to edge: the panel ends at x = 3.18, where the side bars
  // begin. It is thinner than the frame, 0.16 against 0.3, so it lies 0.07 back on both faces.
  b.shapes(kBoard);
  return b.finish();
}

Mesh tubFrame() {
  MeshBuilder b;
  b.color({1, 1, 1, 1});
  // The posts go down to y = -0.8, below the origin, and end at 1.1, where the arc begins.
  for (float x : {-2.4f, 2.4f}) b.box({x, 0.15f, 0}, {0.22f, 1.9f, 0.22f});
  const int pieces = 9;
  for (int i = 0; i < pieces; ++i) {
    float t0 = static_cast<float>(i) / pieces, t1 = static_cast<float>(i + 1) / pieces;
    // Half an ellipse from post to post: t = 0 gives x = -2.4, y = 1.1, t = 0.5 the top at y =
    // 1.8, and t = 1 gives x = 2.4.
    auto at = [](float t) {
      float a = (t - 0.5f) * kPi;
      return Vec3(std::sin(a) * 2.4f, 1.1f + std::cos(a) * 0.7f, 0);
    };
    Vec3 p0 = at(t0), p1 = at(t1);
    Vec3 mid = (p0 + p1) * 0.5f;
    // The extra 0.05 makes neighbouring pieces overlap, which closes the wedge-shaped gaps at the
    // bends.
    float len = glm::length(p1 - p0) + 0.05f;
    // The slope of the chord between the two points. The middle piece has both ends at the same
    // height, so its angle is 0.
    float ang = std::atan2(p1.y - p0.y, p1.x - p0.x) * 180.0f / kPi;
    b.place(translate(mid) * roll(ang)).box({0, 0, 0}, {len, 0.2f, 0.2f});
  }
  b.resetPlace();
  return b.finish();
}

Mesh heart() {
  static constexpr Shape kLobes[] = {
      S::sphere(0, 0xFFFFFF, {-0.2f, 0.12f, 0}, {0.28f, 0.28f, 0.2f}, 4, 8),
      S::sphere(0, 0xFFFFFF, {0.2f, 0.12f, 0}, {0.28f, 0.28f, 0.2f}, 4, 8),
  };
  MeshBuilder b;
  b.shapes(kLobes);
  // The kite joins the two round lobes and makes the point below. It is 0.32 deep against the
  // lobes' 0.4, so it sinks into them. Like the gables here, its corners run anticlockwise with x
  // to the right and y up.
  const std::array<Vec2, 4> tip = {Vec2(-0.46f, 0.08f), Vec2(0, -0.5f), Vec2(0.46f, 0.08f),
                                   Vec2(0, 0.2f)};
  b.prism(tip, -0.16f, 0.16f);
  return b.finish();
}

Mesh umbrella() {
  static constexpr Shape kPole[] = {
      S::cylinder(1, 0xF4F4F4, {0, 0, 0}, 0.05f, 0.05f, 2.4f, 6),
      S::cylinder(1, 0xE8D8B8, {0, 0, 0}, 0.3f, 0.25f, 0.08f, 8),
  };
  MeshBuilder b;
  b.shapes(kPole);
  const int segs = 10;
  const float R = 1.5f;
  // Ten segments of 36 degrees, alternating between white and the material's colour in slot 0. The
  // count must be even, or two segments of one colour would meet.
  for (int i = 0; i < segs; ++i) {
    float a0 = 360.0f * static_cast<float>(i) / segs * kPi / 180.0f;
    float a1 = 360.0f * static_cast<float>(i + 1) / segs * kPi / 180.0f;
    Vec3 tip(0, 2.55f, 0), p0(std::sin(a0) * R, 1.95f, std::cos(a0) * R),
        p1(std::sin(a1) * R, 1.95f, std::cos(a1) * R);
    if (i % 2)
      b.slot(2).color(hex(0xFFFFFF));
    else
      b.slot(0).color({1, 1, 1, 1});
    // The same triangle is added in both turns, because the canopy has no thickness and must be
    // seen from below as well as from above.
    b.triangle(tip, p1, p0);
    b.triangle(tip, p0, p1);
  }
  return b.finish();
}

Mesh lounger() {
  static constexpr Shape kFrame[] = {
      S::box(0, 0xFFFFFF, {-0.35f, 0.15f, -0.8f}, {0.06f, 0.3f, 0.06f}),
      S::box(0, 0xFFFFFF, {-0.35f, 0.15f, 0.8f}, {0.06f, 0.3f, 0.06f}),
      S::box(0, 0xFFFFFF, {0.35f, 0.15f, -0.8f}, {0.06f, 0.3f, 0.06f}),
      S::box(0, 0xFFFFFF, {0.35f, 0.15f, 0.8f}, {0.06f, 0.3f, 0.06f}),
      S::box(0, 0xFFFFFF, {0, 0.32f, 0}, {0.8f, 0.06f, 1.8f}),
      S::box(1, 0x3FC8E0, {0, 0.38f, 0.25f}, {0.72f, 0.07f, 1.2f}),
  };
  static constexpr Shape kBack[] = {S::box(1, 0x3FC8E0, {0, 0.05f, -0.3f}, {0.72f, 0.07f, 0.65f})};
  MeshBuilder b;
  b.shapes(kFrame);
  // The backrest turns about the point y = 0.38, z = -0.45. Its cushion starts just in front of
  // that point, so it meets the seat at the joint.
  b.place(translate({0, 0.38f, -0.45f}) * pitch(-35)).shapes(kBack);
  b.resetPlace();
  return b.finish();
}

Mesh hut() {
  static constexpr Shape kWalls[] = {S::box(0, 0xFFFFFF, {0, 1.25f, 0}, {3.2f, 2.5f, 3.0f})};
  // Door, windows and the deck in front.
  static constexpr Shape kFront[] = {
      S::box(2, 0x6E4A2A, {0, 0.9f, 1.51f}, {0.9f, 1.8f, 0.06f}),
      S::box(2, 0x8FD8FF, {1.0f, 1.5f, 1.51f}, {0.6f, 0.6f, 0.06f}),
      S::box(2, 0x8FD8FF, {-1.0f, 1.5f, 1.51f}, {0.6f, 0.6f, 0.06f}),
      S::box(2, 0xD8C8A8, {0, 0.06f, 2.0f}, {3.4f, 0.12f, 1.0f}),
  };
  MeshBuilder b;
  b.shapes(kWalls);
  b.slot(1).color(hex(0xE85A4F));
  const std::array<Vec2, 3> gable = {Vec2(-1.9f, 0), Vec2(1.9f, 0), Vec2(0, 1.4f)};
  // The gable is drawn from y = 0 and moved up to the walls' top at 2.5. It overhangs the walls by
  // 0.3 at the sides and 0.25 at the front and back. Clearing the placement lets the fittings use
  // the hut's own frame.
  b.place(translate({0, 2.5f, 0})).prism(gable, -1.75f, 1.75f).resetPlace();
  b.shapes(kFront);
  return b.finish();
}

// ------------------------------------------------------------------ the island

constexpr std::array<unsigned, 6> kRoofColours = {0xFF5A5A, 0x3D8BFF, 0xFFB020,
                                                  0x38C26A, 0xB45AF2, 0x18C8C8};

// A small building has a flat roof, one row of windows and two columns; a large one has a gable,
// two rows and four columns. The variant only changes the colour of the roof and door.
Mesh building(int variant, bool large) {
  MeshBuilder b;
  const float w = large ? 10.0f : 6.0f, d = large ? 9.0f : 6.0f, h = large ? 6.0f : 4.5f;
  // Walls and roof take the fill material (slot 0); details are designed colours.
  b.slot(0).color(hex(0xFFF8EE)).box({0, h * 0.5f, 0}, {w, h, d});
  const Color roof = pick(kRoofColours, variant);
  b.color(roof);
  if (large) {
    const std::array<Vec2, 3> gable = {Vec2(-w * 0.55f, 0), Vec2(w * 0.55f, 0), Vec2(0, 2.6f)};
    b.place(translate({0, h, 0})).prism(gable, -d * 0.55f, d * 0.55f).resetPlace();
    b.color(hex(0xF2C230)).box({0, h + 0.05f, d * 0.5f + 0.02f}, {w * 0.4f, 0.5f, 0.1f});
  } else {
    // A slab that overhangs the walls by 0.3 all round, with a smaller white slab resting on it.
    b.box({0, h + 0.2f, 0}, {w + 0.6f, 0.4f, d + 0.6f});
    b.color(hex(0xFFFFFF)).box({0, h + 0.5f, 0}, {w * 0.5f, 0.2f, d * 0.5f});
  }
  b.slot(1).color(hex(0x5AB8F0));
  const int cols = large ? 4 : 2;
  for (int r = 0; r < (large ? 2 : 1); ++r)
    for (int c = 0; c < cols; ++c) {
      // The middle of column c: a large front of 10 with four columns gives x = -3.75, -1.25, 1.25
      // and 3.75.
      float x = -w * 0.5f + w * (static_cast<float>(c) + 0.5f) / static_cast<float>(cols);
      float y = h * (large ? 0.35f + 0.35f * static_cast<float>(r) : 0.62f);
      // Leaves out one window on the ground floor. The door's x below must name the same column.
      if (c == cols / 2 && r == 0) continue;  // the door goes here
      b.box({x, y, d * 0.5f + 0.03f}, {w / static_cast<float>(cols) * 0.45f, 0.9f, 0.06f});
    }
  // Gives the x of the left-out column: 10 * 0.125 = 1.25 for a large building and 6 * 0.25 = 1.5
  // for a small one. An odd number of columns would put the door in the middle.
  b.color(roof).box(
      {w * (0.5f / static_cast<float>(cols)) * (cols % 2 ? 0.0f : 1.0f), 0.9f, d * 0.5f + 0.04f},
      {1.1f, 1.8f, 0.08f});
  b.color(hex(0xE8D8C0)).box({0, 0.1f, d * 0.5f + 0.8f}, {2.4f, 0.2f, 1.6f});
  return b.finish();
}

// A disc of radius 1: a see-through middle and a solid border from 0.92 outwards. They only touch,
// and both lie just above the ground so as not to share its plane.
Mesh zone(int) {
  MeshBuilder b;
  b.color({1, 1, 1, 0.45f}).ring({0, 0.03f, 0}, 0, 0.92f, 0, 360, 24);
  b.color({1, 1, 1, 1}).ring({0, 0.035f, 0}, 0.92f, 1.0f, 0, 360, 24);
  return b.finish();
}

// Three stacked rings: the grass with its top at y = 0, the beach sloping from radius 30.6 to
// 33.5, and the side that goes on from 33.5 down to y = -2.5. The grass reaches 0.05 below the
// beach's top, so no crack opens between them.
Mesh island(int variant) {
  MeshBuilder b;
  const int sides = 22;
  const float R = 30;
  b.slot(0).color(hex(0x6EDC5A)).cylinder({0, -0.6f, 0}, R, R, 0.6f, sides, false, true);
  b.slot(1)
      .color(hex(0xF6DFA0))
      .cylinder({0, -1.0f, 0}, R + 3.5f, R + 0.6f, 0.45f, sides, false, true);
  b.color(hex(0xE8C880)).cylinder({0, -2.5f, 0}, R + 4.0f, R + 3.5f, 1.5f, sides, false, false);
  b.slot(2);
  for (int i = 0; i < 7; ++i) {
    // Spreads the seven palms evenly on a circle of radius 27.5. The variant turns the whole
    // circle by 11 degrees, and the same angle turns each palm's leaves.
    float a = 360.0f * static_cast<float>(i) / 7.0f + static_cast<float>(variant) * 11.0f;
    Vec3 at(std::sin(a * kPi / 180.0f) * (R - 2.5f), 0, std::cos(a * kPi / 180.0f) * (R - 2.5f));
    palm(b, at, 4.0f + static_cast<float>(i % 3) * 0.6f, a);
  }
  return b.finish();
}

// Makes both the plain car and the golf car. `golf` leaves out the cabin and windows and adds a
// roof on four posts and a seat; the body is then white whatever the variant.
Mesh car(int variant, bool golf) {
  MeshBuilder b;
  constexpr std::array<unsigned, 5> kBodies = {0xF23A3A, 0x3D8BFF, 0xFFD726, 0x38C26A, 0xFF8C26};
  b.slot(0).color(golf ? hex(0xFFFFFF) : pick(kBodies, variant));
  b.box({0, 0.6f, 0}, {1.9f, 0.6f, 3.8f});
  if (!golf) b.box({0, 1.1f, -0.3f}, {1.7f, 0.45f, 2.0f});
  b.slot(1).color(hex(0x9BD8FF));
  if (!golf) {
    b.box({0, 1.12f, 0.72f}, {1.5f, 0.36f, 0.04f});
    b.box({0, 1.12f, -1.32f}, {1.5f, 0.36f, 0.04f});
  }
  b.slot(2).color(hex(0x22222A));
  for (float x : {-0.95f, 0.95f})
    for (float z : {-1.25f, 1.25f})
      b.place(translate({x, 0.38f, z}) * roll(90)).cylinder({0, -0.15f, 0}, 0.38f, 0.38f, 0.3f, 8);
  b.resetPlace();
  // Slot 2 is still set from the wheels, so the lamps share it and differ only by colour.
  b.color(hex(0xFFF6B0)).box({-0.6f, 0.7f, 1.91f}, {0.35f, 0.18f, 0.04f});
  b.box({0.6f, 0.7f, 1.91f}, {0.35f, 0.18f, 0.04f});
  if (golf) {
    b.color(hex(0x38C26A)).box({0, 2.05f, -0.2f}, {2.0f, 0.12f, 2.8f});
    b.color(hex(0xDDDDDD));
    // The posts run from y = 0.85 to 2.05, ending inside both the body (top 0.9) and the roof
    // (1.99 to 2.11), so no gap shows.
    for (float x : {-0.85f, 0.85f})
      for (float z : {-1.4f, 1.0f}) b.box({x, 1.45f, z}, {0.08f, 1.2f, 0.08f});
    b.color(hex(0x2F7BFF)).box({0, 1.05f, -0.5f}, {1.7f, 0.5f, 0.9f});
  }
  return b.finish();
}

// One four-legged shape for all variants; only the fur's colour changes, and it repeats after
// four.
Mesh pet(int variant) {
  MeshBuilder b;
  constexpr std::array<unsigned, 4> kFur = {0xC88A4E, 0xF4EEE4, 0x3A3034, 0xE8B86A};
  const Color fur = pick(kFur, variant);
  b.slot(0).color(fur);
  b.box({0, 0.36f, 0}, {0.34f, 0.3f, 0.62f});
  b.box({0, 0.6f, 0.33f}, {0.3f, 0.28f, 0.3f});
  for (float x : {-0.11f, 0.11f})
    for (float z : {-0.22f, 0.22f}) b.box({x, 0.11f, z}, {0.09f, 0.22f, 0.09f});
  // The tail's box lies almost wholly behind its origin, so the pitch turns it about the place
  // where it joins the body.
  b.place(translate({0, 0.5f, -0.32f}) * pitch(-40)).box({0, 0, -0.1f}, {0.06f, 0.06f, 0.25f});
  b.resetPlace();
  b.slot(1).color(hex(0x6E4A2A));
  b.box({-0.13f, 0.72f, 0.3f}, {0.07f, 0.16f, 0.1f});
  b.box({0.13f, 0.72f, 0.3f}, {0.07f, 0.16f, 0.1f});
  b.slot(2).color(hex(0x1E1A1C));
  b.box({0, 0.58f, 0.49f}, {0.08f, 0.06f, 0.04f});
  b.box({-0.07f, 0.66f, 0.48f}, {0.04f, 0.04f, 0.02f});
  b.box({0.07f, 0.66f, 0.48f}, {0.04f, 0.04f, 0.02f});
  b.color(hex(0xFF4F8B)).box({0, 0.46f, 0.4f}, {0.2f, 0.05f, 0.12f});
  return b.finish();
}

// Two six-sided pieces meet at y = 0.35 with the same radius of 0.32: the lower one comes to a
// point at the origin, the upper one narrows to a flat top. Keep both radii and side counts equal,
// or the edge will open.
Mesh gem(int) {
  // Pale facets, so that the material's colour shows true.
  static constexpr Shape kFacets[] = {
      S::cylinder(0, 0xFFFFFF, {0, 0.35f, 0}, 0.32f, 0.2f, 0.14f, 6, false, true),
      S::cylinder(0, 0xB8D8E8, {0, 0.0f, 0}, 0.0f, 0.32f, 0.35f, 6, false, false),
  };
  return MeshBuilder().shapes(kFacets).finish();
}

Mesh ball(int) {
  MeshBuilder b;
  b.color(hex(0xFF4D5E)).sphere({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 6, 10);
  // The bands are open cylinders slightly wider than the ball's radius of 0.5. Their radii differ,
  // 0.505 and 0.507, so that they do not lie at the same depth where they cross.
  b.color(hex(0xFFFFFF)).cylinder({0, -0.08f, 0}, 0.505f, 0.505f, 0.16f, 10, false, false);
  b.color(hex(0x2F7BFF))
      .place(roll(90))
      .cylinder({0, -0.06f, 0}, 0.507f, 0.507f, 0.12f, 10, false, false);
  return b.finish();
}

// Heights repeat after three variants and the six evenly spaced leaves after four steps of 15
// degrees, so twelve variants from 0 to 11 look different.
Mesh tree(int variant) {
  MeshBuilder b;
  palm(b, {0, 0, 0}, 4.0f + 0.5f * static_cast<float>(variant % 3),
       15.0f * static_cast<float>(variant));
  return b.finish();
}

// The water's disc is 0.01 wider than the basin's inside, so no gap shows at its edge. The jet and
// the ball on top are white in slot 2 for the liquid's own material.
Mesh fountain(int) {
  // The basin, the column with its bowl, and the tube of liquid.
  static constexpr Shape kFountain[] = {
      S::tube(0, 0xF2EEE6, {0, 0, 0}, 1.6f, 1.35f, 0.5f, 12),
      S::ring(0, 0x7CD8FF, {0, 0.35f, 0}, 0, 1.36f, 0, 360, 12),
      S::cylinder(1, 0xE6E0D6, {0, 0, 0}, 0.3f, 0.22f, 1.6f, 8),
      S::cylinder(1, 0xE6E0D6, {0, 1.6f, 0}, 0.3f, 0.75f, 0.25f, 10),
      S::cylinder(2, 0xFFFFFF, {0, 1.85f, 0}, 0.12f, 0.12f, 0.8f, 8),
      S::sphere(2, 0xFFFFFF, {0, 2.7f, 0}, {0.25f, 0.25f, 0.25f}, 3, 6),
  };
  return MeshBuilder().shapes(kFountain).finish();
}

}  // namespace

// Each kind reads only the request fields its function needs, so the others have no effect: a
// Beard looks at the style alone, a Body at `wide` alone.
Mesh buildModel(const MeshRequest& r) {
  MeshBuilder b;
  switch (r.kind) {
    case MeshKind::Tub:
      return tub(r.variant);
    case MeshKind::Water:
      return buildWaterColumn();
    case MeshKind::Person:
      return person(r.variant);
    case MeshKind::Body:
      return body(r.wide);
    case MeshKind::Skin:
      return skin(r.style, r.wide);
    case MeshKind::Hat:
      return hat(r.variant);
    case MeshKind::Glasses:
      return glasses(r.variant);
    case MeshKind::Hair:
      return hair(r.style);
    case MeshKind::Beard:
      return beard(r.style);
    case MeshKind::Necklace:
      return necklace(r.style);
    case MeshKind::Swimsuit:
      return swimsuit(r.variant, r.wide, false);
    case MeshKind::Banknote:
      return banknote();
    case MeshKind::Kerb:
      // A length of 1 rounds to no blocks and is raised to one, so this is a single block in the
      // material's colour.
      return buildKerb(1);
    case MeshKind::Arch:
      return arch();
    case MeshKind::TubFrame:
      return tubFrame();
    case MeshKind::Heart:
      return heart();
    case MeshKind::Umbrella:
      return umbrella();
    case MeshKind::Lounger:
      return lounger();
    case MeshKind::Hut:
      return hut();
    case MeshKind::Road:
      // A tile for a road of 20 by 20 units, which has room for two dashes in each line.
      return buildRoadTile(20, 20);
    case MeshKind::RaisedRoad:
      return raisedRoad(r.variant);
    case MeshKind::Roadside:
      return roadside(r.variant);
    case MeshKind::Gate:
      return gate(r.variant);
    case MeshKind::Wall:
      return wall(r.variant);
    case MeshKind::Obstacle:
      return obstacle(r.variant);
    case MeshKind::Ramp:
      return ramp(r.variant);
    case MeshKind::Slide:
      return slide(r.variant);
    case MeshKind::Sign:
      return sign(r.variant);
    case MeshKind::Building:
      return building(r.variant, r.large);
    case MeshKind::Zone:
      return zone(r.variant);
    case MeshKind::Ring:
      // Nothing filled: the pale disc and the whole pale ring, without the gold arc.
      return buildRing(0);
    case MeshKind::Island:
      return island(r.variant);
    case MeshKind::Car:
      return car(r.variant, false);
    case MeshKind::GolfCar:
      return car(r.variant, true);
    case MeshKind::Pet:
      return pet(r.variant);
    case MeshKind::Gem:
      return gem(r.variant);
    case MeshKind::Ball:
      return ball(r.variant);
    case MeshKind::Tree:
      return tree(r.variant);
    case MeshKind::Fountain:
      return fountain(r.variant);
    case MeshKind::Cube:
      return b.box({0, 0, 0}, {1, 1, 1}).finish();
    case MeshKind::Sphere:
      return b.sphere({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 6, 10).finish();
    case MeshKind::Cylinder:
      // Starts at y = -1, so the cylinder is two units high and centred on the origin.
      return b.cylinder({0, -1, 0}, 0.5f, 0.5f, 2, 12).finish();
    case MeshKind::Plane:
      return b.quad({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}).finish();
    case MeshKind::Quad:
      return b.quad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0})
          .finish();
    case MeshKind::Unknown:
      break;
    default:
      // The course's kinds have no case here and come through the default, so a new kind needs a
      // case or an entry there to avoid the grey box.
      if (isCourseModel(r.kind)) return buildCourseModel(r);
      break;
  }
  return b.color(hex(0xB8BCC8)).box({0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}).finish();
}

// Sweeps one cross-section along the samples and joins neighbouring ones with quads. Samples must
// come in road order with `distance` measured along the line. Fewer than two make no piece, so the
// mesh is empty.
Mesh buildRoad(std::span<const RoadSample> s) {
  MeshBuilder b;
  if (s.size() < 2) return b.finish();
  const float hw = ModelSizes::kRoadHalfWidth;
  const float kerb = 0.7f, shoulder = 1.6f, depth = 0.8f;
  // Gives a point of the cross-section at sample i: x units along its side vector and y units up.
  // Neighbouring pieces share these points, so curves have no cracks.
  auto at = [&](std::size_t i, float x, float y) {
    return s[i].position + s[i].side * x + Vec3(0, y, 0);
  };
  // Cut the line into pieces of about two metres so that stripes follow curves.
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    const std::size_t j = i + 1;
    b.color(hex(0x8E99AE));
    b.quad(at(i, -hw, 0), at(j, -hw, 0), at(j, hw, 0), at(i, hw, 0));
    // Kerbs in alternating red and white blocks, then a sandy shoulder that drops to the sea.
    int block = static_cast<int>(std::floor(s[i].distance / 3.0f));
    // Blocks are 3 long and begin with red: distance 2 gives block 0, red, and distance 4 gives
    // block 1, white. A piece takes its colour from its first sample, so blocks change only at
    // samples.
    b.color(block % 2 ? hex(0xFFFFFF) : hex(0xF23A4A));
    for (float sideSign : {-1.0f, 1.0f}) {
      float a = sideSign * hw, c = sideSign * (hw + kerb);
      // Keeps the smaller x first on the left side too, so both kerbs have the same corner order
      // and face up.
      if (sideSign < 0) std::swap(a, c);
      b.quad(at(i, a, 0.12f), at(j, a, 0.12f), at(j, c, 0.12f), at(i, c, 0.12f));
    }
    b.color(hex(0xF6DFA0));
    b.quad(at(i, -hw - kerb - shoulder, 0.05f), at(j, -hw - kerb - shoulder, 0.05f),
           at(j, -hw - kerb, 0.05f), at(i, -hw - kerb, 0.05f));
    b.quad(at(i, hw + kerb, 0.05f), at(j, hw + kerb, 0.05f), at(j, hw + kerb + shoulder, 0.05f),
           at(i, hw + kerb + shoulder, 0.05f));
    b.color(hex(0xE0C27E));
    float outer = hw + kerb + shoulder;
    // The outer skirts go from the shoulder's edge at 0.05 down to -0.8, so the road does not look
    // like a floating sheet.
    b.quad(at(i, -outer, -depth), at(j, -outer, -depth), at(j, -outer, 0.05f),
           at(i, -outer, 0.05f));
    b.quad(at(i, outer, 0.05f), at(j, outer, 0.05f), at(j, outer, -depth), at(i, outer, -depth));
    // Kerb faces towards the road.
    b.color(hex(0xD8D8E0));
    b.quad(at(i, -hw, 0), at(j, -hw, 0), at(j, -hw, 0.12f), at(i, -hw, 0.12f));
    b.quad(at(i, hw, 0.12f), at(j, hw, 0.12f), at(j, hw, 0), at(i, hw, 0));
  }
  // Dashes on the centre and lane lines: 3 m of paint every 8 m.
  b.color(hex(0xFFFFFF));
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    const std::size_t j = i + 1;
    float mid = (s[i].distance + s[j].distance) * 0.5f;
    // A piece is painted whole or not at all, by the distance at its middle: 9 leaves 1 and is
    // painted, 13 leaves 5 and is skipped.
    if (std::fmod(mid, 8.0f) > 3.0f) continue;
    // Lines at a third of the half width on each side divide the road into three equal lanes, 0.02
    // above the surface.
    for (float x : {-hw / 3.0f, hw / 3.0f})
      b.quad(at(i, x - 0.18f, 0.02f), at(j, x - 0.18f, 0.02f), at(j, x + 0.18f, 0.02f),
             at(i, x + 0.18f, 0.02f));
  }
  return b.finish();
}

// Makes a one-by-one tile that is meant to be stretched to `width` by `length`. Those two only
// decide how the markings are sized before the stretch.
Mesh buildRoadTile(float width, float length) {
  MeshBuilder b;
  // Both are divisors below, so zero and negative values are raised first.
  width = std::max(width, 0.01f);
  length = std::max(length, 0.01f);
  b.slot(0).color({1, 1, 1, 1});
  b.quad({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f});
  b.color(hex(0xD8D0C0)).box({0, -0.35f, 0}, {1.0f, 0.7f, 1.0f});
  // Lane dashes of 3 units every 8, kept to their length in the world however long the tile.
  b.slot(1).color(hex(0xF7B64A));
  // Dividing by the tile's real size cancels the later stretch: on a length of 20 a dash is 0.15
  // of the tile, which is 3 units again in the world.
  const float dashLength = 3.0f / length, lineWidth = 0.35f / width;
  // One dash for each full 8 units, so a tile shorter than 8 has none. The cap of 2000 limits the
  // mesh for very long roads.
  const int dashes = std::min(2000, static_cast<int>(length / 8.0f));
  for (int i = 0; i < dashes; ++i) {
    // A dash starts 2.5 into its 8 units, leaving 2.5 free at each end. On a length of 20 the
    // dashes start at z = -0.375 and 0.025.
    float z0 = -0.5f + (8.0f * static_cast<float>(i) + 2.5f) / length;
    for (float x : {-1.0f / 6.0f, 1.0f / 6.0f})
      b.quad({x - lineWidth * 0.5f, 0.03f, z0}, {x - lineWidth * 0.5f, 0.03f, z0 + dashLength},
             {x + lineWidth * 0.5f, 0.03f, z0 + dashLength}, {x + lineWidth * 0.5f, 0.03f, z0});
  }
  return b.finish();
}

// The kerb is one unit long whatever `length` is; the length only sets how many blocks share it. A
// length of 20 gives 7 blocks of 1/7, so it both starts and ends with the material's colour.
Mesh buildKerb(float length) {
  MeshBuilder b;
  // Blocks of about three units, alternating the material's colour (white) and red.
  const int blocks = std::clamp(static_cast<int>(std::lround(length / 3.0f)), 1, 2000);
  const float step = 1.0f / static_cast<float>(blocks);
  for (int i = 0; i < blocks; ++i) {
    if (i % 2)
      b.slot(1).color(hex(0xF23A4A));
    else
      b.slot(0).color({1, 1, 1, 1});
    b.box({0, 0, -0.5f + step * (static_cast<float>(i) + 0.5f)}, {1.0f, 1.0f, step});
  }
  return b.finish();
}

// Draws a pale disc, the unfilled part of the ring and a gold arc for the first `filled` degrees.
// Values outside 0 to 360 are clamped.
Mesh buildRing(float filled) {
  MeshBuilder b;
  filled = std::clamp(filled, 0.0f, 360.0f);
  b.slot(1).color({1, 1, 1, 0.4f}).ring({0, 0.03f, 0}, 0, 0.8f, 0, 360, 28);
  b.color({1, 1, 1, 0.55f});
  // The pale ring covers only what the gold leaves free: with 90 filled it starts at 90 and sweeps
  // 270 degrees. At 360 nothing is left and it is skipped.
  if (filled < 360) b.ring({0, 0.04f, 0}, 0.8f, 1.0f, filled, 360 - filled, 28);
  b.slot(0).color(hex(0xFFD23A));
  // Keeps the arc as smooth as the full ring's 28 segments: 90 degrees get 7. Rounding up gives
  // even a tiny arc one segment.
  int segs = std::max(1, static_cast<int>(std::ceil(filled / 360.0f * 28)));
  // The gold is slightly wider than the pale ring and lies 0.005 higher, so it stands out and does
  // not share its plane.
  if (filled > 0) b.ring({0, 0.045f, 0}, 0.78f, 1.02f, 0, filled, segs);
  return b.finish();
}

// A column of radius 1 and height 1, easy to scale to a tub. The side, the surface and the foam
// have slots 0, 1 and 2, so each can have its own material.
Mesh buildWaterColumn() {
  MeshBuilder b;
  b.slot(0).color({1, 1, 1, 1}).cylinder({0, 0, 0}, 1, 1, 1, 20, false, false);
  b.slot(1).color({1, 1, 1, 1}).ring({0, 1, 0}, 0, 1, 0, 360, 20);
  // Foam rim where the surface meets the wall.
  b.color({1, 1, 1, 1}).slot(2).ring({0, 1.005f, 0}, 0.9f, 1.0f, 0, 360, 20);
  return b.finish();
}

// One flat square at y = 0, centred on the origin; a `half` of 100 gives 200 by 200.
Mesh buildSea(float half) {
  MeshBuilder b;
  b.color(hex(0x2EC8E0))
      .quad({-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half});
  return b.finish();
}

}  // namespace soak
