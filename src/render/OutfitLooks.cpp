/*
 * Turns outfit names into meshes of people and their clothes, and sprite names into flat icons of
 * the same choices. A mesh name is split by parse into sex, kind and index, and buildOutfitMesh
 * hands the index to one piece function that adds boxes, spheres and cylinders to a MeshBuilder.
 * The pieces are modelled in the body's own coordinates, feet at y = 0 and face towards +z, so
 * they fit without being moved; a change to the body's sizes has to be carried into the clothes.
 * Icons take a stricter path through parsePicture and are painted directly, sharing the palettes
 * so that most colours match the meshes.
 */
#include "render/OutfitLooks.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/core/Mathf.h"
#include "render/MeshBuilder.h"
#include "render/Palette.h"
#include "render/UiPainter.h"

namespace soak {

namespace {

using placing::pitch;
using placing::roll;
using placing::translate;

constexpr float kPi = mathf::kPi;

// An index past the end wraps round, so 7 in a palette of six gives entry 1. The absolute value
// keeps a negative index from becoming a huge unsigned number.
template <std::size_t N>
unsigned pick(const std::array<unsigned, N>& palette, int index) {
  return palette[static_cast<std::size_t>(std::abs(index)) % N];
}

// Skin tones by skin index: light, tan, brown, deep, rosy, olive.
constexpr std::array<unsigned, 6> kTones = {0xF3CBA8, 0xD9A27C, 0x9C6644,
                                            0x5E3B28, 0xF0B7A0, 0xC49A6C};
// Frames and lenses are read with the same index, so entry n of one belongs with entry n of the
// other. The lens shape also repeats after six, which keeps each shape with its colours.
constexpr std::array<unsigned, 6> kGlassFrames = {0x1A1A22, 0xFF4DA6, 0xD9A441,
                                                  0xE8283C, 0xFFD21F, 0x2F7BFF};
constexpr std::array<unsigned, 6> kGlassLenses = {0x22222C, 0x8A2B5E, 0x2BB3A6,
                                                  0x6E0F1E, 0xFF8C26, 0x7CD8FF};
constexpr std::array<unsigned, 6> kShorts = {0xE74C3C, 0x2E86DE, 0xF39C12,
                                             0x1C1C24, 0x27AE60, 0x8E44AD};
constexpr std::array<unsigned, 6> kSuits = {0xE8283C, 0x2E86DE, 0xFFD21F,
                                            0x1C1C24, 0x2ECC71, 0xFF7AC8};

/// What a name asks for.
struct Piece {
  bool male = true;
  // Lower case, without separators or the digits at the end. The kinds baseskin, hair, top and
  // legs are understood as well.
  std::string kind;  ///< body, skin, hat, glasses, swimsuit or shorts
  int index = 0;
};

// Reads a name in three steps: the prefix "outfit", the sex, then a word with an optional number.
// "outfit_female_top2" is reduced to "outfitfemaletop2" and gives female, "top" and 2. The word
// itself is not checked, so true means only that the prefix and sex were found. When the result is
// false, out is left as it was.
bool parse(std::string_view name, Piece& out) {
  std::string lower;
  for (char c : name)
    if (std::isalnum(static_cast<unsigned char>(c)))
      lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  // rfind with position 0 can match only at the start, which makes it a prefix test.
  if (lower.rfind("outfit", 0) != 0) return false;
  std::string_view rest = std::string_view(lower).substr(6);
  if (rest.rfind("female", 0) == 0) {
    out.male = false;
    rest.remove_prefix(6);
  } else if (rest.rfind("male", 0) == 0) {
    out.male = true;
    rest.remove_prefix(4);
  } else {
    return false;
  }
  // Walks back over the digits at the end, so a digit inside the word stays part of the kind.
  std::size_t end = rest.size();
  while (end > 0 && std::isdigit(static_cast<unsigned char>(rest[end - 1]))) --end;
  // The kind has to be a copy, because rest is only a view of the local string lower.
  out.kind = std::string(rest.substr(0, end));
  out.index = 0;
  // At most four digits are read, which keeps the int from overflowing: "hat12345" gives 1234, and
  // a name without a number gives 0.
  for (std::size_t i = end; i < rest.size() && i < end + 4; ++i)
    out.index = out.index * 10 + (rest[i] - '0');
  return true;
}

// ------------------------------------------------------------------ bodies

/// A whole body in a skin: legs, torso, arms, head and face, in the skin's tone, with the
/// skin's marks. The female body has long hair, a narrower waist and wider hips.
void body(MeshBuilder& b, bool male, int skin, bool hair = true) {
  const Color tone = hex(pick(kTones, skin));
  b.slot(0).color(tone);
  // The parts are stacked by height: legs from 0 to 0.4, the male torso on to 0.76, the neck to
  // 0.82 and the head around 0.875. Clothes repeat these numbers with slightly larger sizes.
  b.box({-0.072f, 0.2f, 0}, {male ? 0.1f : 0.09f, 0.4f, 0.1f});
  b.box({0.072f, 0.2f, 0}, {male ? 0.1f : 0.09f, 0.4f, 0.1f});
  if (male) {
    b.cylinder({0, 0.4f, 0}, 0.13f, 0.16f, 0.36f, 7);
  } else {
    // The two cylinders meet at the waist: 0.38 + 0.18 = 0.56, where both have radius 0.1.
    // Changing one without the other opens a step in the body.
    b.cylinder({0, 0.38f, 0}, 0.145f, 0.1f, 0.18f, 7);  // hips to waist
    b.cylinder({0, 0.56f, 0}, 0.1f, 0.125f, 0.2f, 7);
    b.sphere({-0.05f, 0.64f, 0.07f}, {0.055f, 0.05f, 0.05f}, 3, 6);
    b.sphere({0.05f, 0.64f, 0.07f}, {0.055f, 0.05f, 0.05f}, 3, 6);
  }
  b.box({0, 0.79f, 0}, {0.065f, 0.06f, 0.065f});
  // The female torso is slimmer, so her arms sit closer in. Sleeves in femaleTop use the same
  // 0.16, 0.62 and 8 degrees.
  const float arm = male ? 0.2f : 0.16f;
  b.place(translate({-arm, 0.62f, 0}) * roll(-8)).box({0, 0, 0}, {0.07f, 0.3f, 0.08f});
  b.place(translate({arm, 0.62f, 0}) * roll(8)).box({0, 0, 0}, {0.07f, 0.3f, 0.08f});
  // Without the reset, the head and everything after it would be built in the tilted space of the
  // arm.
  b.resetPlace();
  b.sphere({0, 0.875f, 0}, {0.12f, 0.13f, 0.12f}, 4, 7);
  b.box({0, 0.86f, 0.125f}, {0.03f, 0.04f, 0.03f});
  // Marks of the skin: tattoos, freckles, a sun-kissed blush or a tribal band.
  b.slot(1);
  switch (skin % 4) {
    case 1:
      b.color(hex(0x1F4E63));
      // The band uses the arm's tilt and is 0.008 wider and deeper than the arm, so it stands
      // 0.004 proud on each side instead of sharing the arm's surface.
      b.place(translate({arm, 0.66f, 0}) * roll(8)).box({0, 0, 0}, {0.078f, 0.06f, 0.088f});
      b.resetPlace();
      // The depth follows the chest at y = 0.7. The male torso widens from 0.13 to 0.16 over 0.36,
      // so 0.3 of the way up in units it has radius 0.13 + 0.025 = 0.155; the female one is near
      // 0.12 there.
      b.box({0.06f, 0.7f, male ? 0.155f : 0.12f}, {0.05f, 0.05f, 0.02f});
      break;
    case 2:
      b.color(hex(0xA0522D));
      for (float x : {-0.07f, -0.05f, -0.06f, 0.05f, 0.07f, 0.06f})
        b.box({x, 0.86f + (x < 0 ? 0.01f : -0.005f), 0.108f}, {0.012f, 0.012f, 0.01f});
      break;
    case 3:
      b.color(hex(0xFF6F61, 1));
      b.box({-0.075f, 0.845f, 0.1f}, {0.035f, 0.02f, 0.01f});
      b.box({0.075f, 0.845f, 0.1f}, {0.035f, 0.02f, 0.01f});
      b.color(hex(0x2A2233));
      b.place(translate({-arm, 0.7f, 0}) * roll(-8)).box({0, 0, 0}, {0.078f, 0.025f, 0.088f});
      b.resetPlace();
      break;
    default:
      break;
  }
  // Face: eyes and a smile (red lips on the female body).
  b.slot(2).color(hex(0x2A2233));
  // The eyes reach z = 0.122. The lenses of the glasses are placed around 0.124 so that they cover
  // them.
  b.box({-0.045f, 0.89f, 0.112f}, {0.025f, 0.03f, 0.02f});
  b.box({0.045f, 0.89f, 0.112f}, {0.025f, 0.03f, 0.02f});
  b.color(hex(male ? 0xB03A3A : 0xE0245E)).box({0, 0.835f, 0.11f}, {0.06f, 0.018f, 0.02f});
  if (!hair) return;  // a passenger's body: the hair is a piece of its own
  if (!male) {
    // Long hair down the back and a fringe.
    b.slot(3).color(hex(skin % 2 ? 0x3B2416 : 0xC98B2E));
    // The hair is larger than the head but set back: its front lies at 0.135 - 0.02 = 0.115,
    // behind the head's 0.12, so the face stays clear. The male cap below works the same way,
    // reaching 0.112.
    b.sphere({0, 0.915f, -0.02f}, {0.135f, 0.11f, 0.135f}, 3, 7);
    b.box({0, 0.76f, -0.09f}, {0.24f, 0.3f, 0.06f});
    b.box({0, 0.99f, 0.07f}, {0.2f, 0.04f, 0.08f});
  } else {
    b.slot(3).color(hex(0x2B1D14));
    b.sphere({0, 0.905f, -0.018f}, {0.128f, 0.1f, 0.13f}, 3, 7);
  }
}

// ------------------------------------------------------------------ hats

/// Slot 0 is white so that the hat's material colour shows; slot 1 is the band.
void hat(MeshBuilder& b, int index) {
  b.slot(0).color({1, 1, 1, 1});
  switch (index % 6) {
    case 0:  // a straw sun hat with a wide brim
      b.cylinder({0, 0.95f, 0}, 0.26f, 0.26f, 0.015f, 12);
      b.cylinder({0, 0.96f, 0}, 0.13f, 0.11f, 0.1f, 10);
      // The band starts at radius 0.132 against the crown's 0.13, just enough to show on the
      // outside.
      b.slot(1).color(hex(0xE8283C)).cylinder({0, 0.965f, 0}, 0.132f, 0.13f, 0.03f, 10);
      break;
    case 1:  // a cap with a peak
      b.sphere({0, 0.93f, -0.005f}, {0.135f, 0.09f, 0.135f}, 3, 8);
      b.box({0, 0.94f, 0.16f}, {0.18f, 0.02f, 0.13f});
      b.slot(1).color(hex(0xFFFFFF)).sphere({0, 1.02f, 0}, {0.025f, 0.02f, 0.025f}, 2, 5);
      break;
    case 2:  // a cowboy hat: the brim turns up at the sides
      b.cylinder({0, 0.95f, 0}, 0.22f, 0.22f, 0.015f, 10);
      b.box({-0.2f, 0.98f, 0}, {0.04f, 0.06f, 0.3f});
      b.box({0.2f, 0.98f, 0}, {0.04f, 0.06f, 0.3f});
      b.cylinder({0, 0.96f, 0}, 0.12f, 0.1f, 0.14f, 8);
      b.slot(1).color(hex(0x3B2416)).cylinder({0, 0.965f, 0}, 0.122f, 0.12f, 0.025f, 8);
      break;
    case 3:  // a bucket hat
      b.cylinder({0, 0.93f, 0}, 0.2f, 0.13f, 0.06f, 10, false, true);
      b.cylinder({0, 0.99f, 0}, 0.13f, 0.11f, 0.06f, 10);
      break;
    case 4:  // a top hat
      b.cylinder({0, 0.95f, 0}, 0.18f, 0.18f, 0.015f, 10);
      b.cylinder({0, 0.96f, 0}, 0.1f, 0.11f, 0.26f, 10);
      // This crown widens upwards, from 0.1 to 0.11, so the band widens too instead of narrowing
      // as on the other hats.
      b.slot(1).color(hex(0x1C1C24)).cylinder({0, 0.97f, 0}, 0.102f, 0.104f, 0.04f, 10);
      break;
    default:  // a beanie with a pompom
      b.sphere({0, 0.94f, -0.005f}, {0.135f, 0.11f, 0.135f}, 3, 8);
      b.slot(1).color(hex(0xFFFFFF));
      b.cylinder({0, 0.9f, -0.005f}, 0.138f, 0.138f, 0.04f, 8);
      b.sphere({0, 1.06f, 0}, {0.045f, 0.045f, 0.045f}, 2, 6);
      break;
  }
}

// ------------------------------------------------------------------ glasses

void lens(MeshBuilder& b, int shape, float x) {
  const Vec3 c(x, 0.89f, 0.124f);
  switch (shape) {
    case 1:  // round
      b.sphere(c, {0.042f, 0.042f, 0.012f}, 2, 10);
      break;
    case 2:  // aviator: a drop
      b.box(c + Vec3(0, 0.005f, 0), {0.075f, 0.04f, 0.02f});
      b.box(c + Vec3(0, -0.025f, 0), {0.05f, 0.025f, 0.02f});
      break;
    case 3:  // heart
      b.box(c + Vec3(-0.017f, 0.012f, 0), {0.036f, 0.036f, 0.02f});
      b.box(c + Vec3(0.017f, 0.012f, 0), {0.036f, 0.036f, 0.02f});
      // The square turned by 45 degrees forms the point of the heart, reaching about 0.042 below
      // the centre, while the two boxes above it are the lobes.
      b.place(translate(c + Vec3(0, -0.01f, 0)) * roll(45)).box({0, 0, 0}, {0.045f, 0.045f, 0.02f});
      b.resetPlace();
      break;
    case 4:  // star: two crossed bars
      // Three bars through one centre, at 20, -20 and 90 degrees, give six points.
      b.place(translate(c) * roll(20)).box({0, 0, 0}, {0.085f, 0.03f, 0.02f});
      b.place(translate(c) * roll(-20)).box({0, 0, 0}, {0.085f, 0.03f, 0.02f});
      b.place(translate(c) * roll(90)).box({0, 0, 0}, {0.08f, 0.03f, 0.02f});
      b.resetPlace();
      break;
    default:  // square
      b.box(c, {0.075f, 0.05f, 0.02f});
      break;
  }
}

void glasses(MeshBuilder& b, int index) {
  const int shape = index % 6;
  b.slot(0).color(hex(pick(kGlassFrames, index)));
  // The side arms run from z = 0 at the ears to 0.12 at the face, and they are shared by all six
  // shapes.
  b.box({-0.12f, 0.895f, 0.06f}, {0.012f, 0.012f, 0.12f});
  b.box({0.12f, 0.895f, 0.06f}, {0.012f, 0.012f, 0.12f});
  if (shape == 5) {  // a wrap-around visor: one lens across both eyes
    b.box({0, 0.9f, 0.126f}, {0.25f, 0.012f, 0.02f});
    b.slot(1)
        .color(hex(pick(kGlassLenses, index), 0.85f))
        .box({0, 0.885f, 0.128f}, {0.23f, 0.045f, 0.015f});
    // The visor has no bridge and no separate lenses, so lens is never called with shape 5.
    return;
  }
  b.box({0, 0.9f, 0.124f}, {0.035f, 0.012f, 0.015f});
  b.slot(1).color(hex(pick(kGlassLenses, index)));
  lens(b, shape, -0.05f);
  lens(b, shape, 0.05f);
}

// ------------------------------------------------------------------ swimwear

/// The male swimsuit's top by index: nothing, a tank top, an open shirt, nothing, a rash
/// vest or a lifeguard's vest.
void maleTop(MeshBuilder& b, int index) {
  // The offset of 3 keeps a top from matching shorts of the same index: top 1 is green, from entry
  // 4, while shorts 1 are blue. Only the tank top uses this colour; the others have fixed ones.
  const Color c = hex(pick(kShorts, index + 3));
  switch (index % 6) {
    case 1:
      b.slot(0).color(c).cylinder({0, 0.5f, 0}, 0.138f, 0.165f, 0.26f, 7, false, false);
      b.slot(1).color(hex(0xFFFFFF)).cylinder({0, 0.6f, 0}, 0.156f, 0.16f, 0.03f, 7, false, false);
      break;
    case 2:
      b.slot(0).color(hex(0x1ABC9C));
      // The panels cover x from 0.055 to 0.145 on each side, leaving a strip 0.11 wide of bare
      // chest between them. Their depth of 0.33 takes them past the torso both in front and
      // behind.
      b.box({-0.1f, 0.6f, 0}, {0.09f, 0.3f, 0.33f});
      b.box({0.1f, 0.6f, 0}, {0.09f, 0.3f, 0.33f});
      b.slot(1).color(hex(0xFFD21F));
      // Buttons straddle the front of the panel, which lies at z = 0.165.
      for (float y : {0.52f, 0.62f, 0.7f}) b.box({-0.1f, y, 0.168f}, {0.03f, 0.03f, 0.01f});
      break;
    case 4:
      b.slot(0).color(hex(0x1C1C24)).cylinder({0, 0.47f, 0}, 0.138f, 0.165f, 0.33f, 7);
      b.slot(1).color(hex(0x2E86DE)).box({0, 0.62f, 0.16f}, {0.2f, 0.04f, 0.02f});
      break;
    case 5:
      b.slot(0).color(hex(0xFF2A2A)).cylinder({0, 0.5f, 0}, 0.14f, 0.168f, 0.24f, 7, false, false);
      b.slot(1).color(hex(0xFFFFFF)).box({0, 0.62f, 0.165f}, {0.06f, 0.06f, 0.02f});
      break;
    default:
      break;  // bare chest
  }
}

/// The male shorts by index, each a colour and a cut of its own.
void maleShorts(MeshBuilder& b, int index) {
  b.slot(0).color(hex(pick(kShorts, index)));
  switch (index % 6) {
    case 3:  // trunks
      b.box({0, 0.41f, 0}, {0.3f, 0.09f, 0.2f});
      break;
    case 4:  // long board shorts
      b.box({0, 0.4f, 0}, {0.3f, 0.1f, 0.2f});
      // These legs reach down to 0.3 - 0.08 = 0.22, while the ordinary cut below stops at 0.31.
      // Both are wider than the body's legs, which are 0.1 across.
      b.box({-0.072f, 0.3f, 0}, {0.12f, 0.16f, 0.12f});
      b.box({0.072f, 0.3f, 0}, {0.12f, 0.16f, 0.12f});
      break;
    default:
      b.box({0, 0.42f, 0}, {0.3f, 0.13f, 0.2f});
      b.box({-0.072f, 0.34f, 0}, {0.115f, 0.06f, 0.115f});
      b.box({0.072f, 0.34f, 0}, {0.115f, 0.06f, 0.115f});
      break;
  }
  b.slot(1);
  switch (index % 6) {
    case 1:  // a white side stripe
      b.color(hex(0xFFFFFF));
      b.box({-0.152f, 0.39f, 0}, {0.01f, 0.14f, 0.05f});
      b.box({0.152f, 0.39f, 0}, {0.01f, 0.14f, 0.05f});
      break;
    case 2:  // flowers
      b.color(hex(0xFFFFFF));
      // The front of the shorts lies at z = 0.1, so flowers centred at 0.101 show half their
      // thickness.
      for (float x : {-0.09f, 0.0f, 0.09f}) b.box({x, 0.42f, 0.101f}, {0.035f, 0.035f, 0.01f});
      break;
    case 5:  // a yellow waistband
      b.color(hex(0xFFD21F)).box({0, 0.48f, 0}, {0.305f, 0.025f, 0.205f});
      break;
    default:
      b.color(hex(0xFFFFFF)).box({0.03f, 0.47f, 0.101f}, {0.02f, 0.03f, 0.01f});  // the cord
      break;
  }
}

/// The female swimsuit by index: bikinis, one-pieces, a tankini and a frilled bikini.
void femaleSuit(MeshBuilder& b, int index) {
  const Color c = hex(pick(kSuits, index));
  const int cut = index % 6;
  b.slot(0).color(c);
  // Cuts 1 and 3 are one-pieces, 4 is the tankini, and 0, 2 and 5 are bikinis that differ in
  // colour and trim.
  const bool onePiece = cut == 1 || cut == 3;
  if (onePiece) {
    // Follows the hips and waist of the female body with a little room: radius 0.148 to 0.105 over
    // the body's 0.145 to 0.1. Both meet the upper part at y = 0.56.
    b.cylinder({0, 0.37f, 0}, 0.148f, 0.105f, 0.19f, 7);
    b.cylinder({0, 0.56f, 0}, 0.104f, 0.128f, 0.13f, 7);
    b.box({-0.05f, 0.66f, 0.07f}, {0.09f, 0.06f, 0.06f});
    b.box({0.05f, 0.66f, 0.07f}, {0.09f, 0.06f, 0.06f});
  } else if (cut == 4) {  // tankini
    b.cylinder({0, 0.48f, 0}, 0.108f, 0.13f, 0.22f, 7);
    b.box({0, 0.4f, 0}, {0.3f, 0.07f, 0.2f});
  } else {
    b.box({0, 0.405f, 0}, {0.29f, 0.07f, 0.19f});
    // The cups share the position of the chest spheres closely and are 0.005 larger in each
    // radius, so the skin does not come through.
    b.sphere({-0.05f, 0.645f, 0.075f}, {0.06f, 0.055f, 0.055f}, 3, 6);
    b.sphere({0.05f, 0.645f, 0.075f}, {0.06f, 0.055f, 0.055f}, 3, 6);
    b.box({0, 0.66f, 0}, {0.25f, 0.015f, 0.24f});
  }
  b.slot(1);
  switch (cut) {
    case 2:  // polka dots
      b.color(hex(0xFFFFFF));
      for (float x : {-0.08f, 0.0f, 0.08f}) b.box({x, 0.41f, 0.097f}, {0.025f, 0.025f, 0.01f});
      b.box({-0.05f, 0.66f, 0.13f}, {0.02f, 0.02f, 0.01f});
      break;
    case 3:  // a cut-out at the waist
      // The cut-out is a patch painted in the first skin tone, not an opening in the mesh.
      b.color(hex(pick(kTones, 0))).box({0, 0.5f, 0.107f}, {0.06f, 0.08f, 0.01f});
      break;
    case 5:  // frills
      b.color(hex(0xFFFFFF));
      b.cylinder({0, 0.36f, 0}, 0.17f, 0.15f, 0.05f, 9);
      break;
    default:
      b.color(hex(0xFFFFFF)).box({0, 0.66f, 0.12f}, {0.025f, 0.025f, 0.01f});  // the knot
      break;
  }
}

// ------------------------------------------------------------------ passengers' pieces

/// A woman passenger's hair by index, white so that the material's colour shows: long, a high
/// ponytail, long curls, a bob and a bun. Slot 1 is a pink hair tie.
void femaleHair(MeshBuilder& b, int index) {
  b.slot(0).color({1, 1, 1, 1});
  // The same cap as the long hair in body, so this piece takes its place on a body built as
  // baseskin. The styles below only add to it.
  b.sphere({0, 0.915f, -0.02f}, {0.135f, 0.11f, 0.135f}, 3, 7);
  b.box({0, 0.985f, 0.075f}, {0.2f, 0.04f, 0.07f});  // the fringe
  switch (index % 5) {
    case 0:  // long, down the back and past the shoulders
      b.box({0, 0.74f, -0.09f}, {0.25f, 0.34f, 0.06f});
      for (float x : {-0.12f, 0.12f}) b.box({x, 0.8f, 0.0f}, {0.045f, 0.22f, 0.1f});
      break;
    case 1:  // a high ponytail
      // The box hangs from the point where the hair is tied: it runs from 0.01 above that point to
      // 0.25 below, so the pitch swings the tail about its upper end.
      b.place(translate({0, 0.93f, -0.15f}) * pitch(-20)).box({0, -0.12f, 0}, {0.07f, 0.26f, 0.07f});
      b.resetPlace();
      b.slot(1).color(hex(0xFF4DA6)).sphere({0, 0.95f, -0.14f}, {0.045f, 0.045f, 0.045f}, 2, 6);
      break;
    case 2:  // long curls
      for (int i = 0; i < 7; ++i) {
        // Seven curls spread over 216 degrees, from -108 to 108 in steps of 36. The middle one, at
        // angle 0, lies behind the head at z = -0.12, and the outer two come round to the sides at
        // about x = 0.133 and z = 0.024. Every other curl is raised by 0.03 to break up the row.
        const float a = (static_cast<float>(i) / 6.0f - 0.5f) * kPi * 1.2f;
        b.sphere({0.14f * std::sin(a), 0.76f + 0.03f * static_cast<float>(i % 2),
                  -0.11f * std::cos(a) - 0.01f},
                 {0.06f, 0.08f, 0.06f}, 2, 6);
      }
      break;
    case 3:  // a bob to the chin
      b.box({0, 0.84f, -0.085f}, {0.28f, 0.17f, 0.09f});
      for (float x : {-0.13f, 0.13f}) b.box({x, 0.84f, 0.01f}, {0.04f, 0.17f, 0.17f});
      break;
    default:  // a bun on top
      b.sphere({0, 1.03f, -0.05f}, {0.07f, 0.065f, 0.07f}, 3, 7);
      b.slot(1).color(hex(0xFF4DA6)).cylinder({0, 0.98f, -0.04f}, 0.055f, 0.05f, 0.025f, 7);
      break;
  }
}

constexpr std::array<unsigned, 4> kTops = {0xFF8FB8, 0x6C5CE7, 0xFFFFFF, 0xE8283C};
constexpr std::array<unsigned, 4> kLegs = {0x3A5F9E, 0x1C1C24, 0xE8E2D0, 0xFF8C26};

/// A woman passenger's top, fitted to the female body: a sweater and a striped jumper with
/// sleeves, a tank top on straps and a lifeguard's tee.
void femaleTop(MeshBuilder& b, int index) {
  const int cut = index % 4;
  b.slot(0).color(hex(pick(kTops, cut)));
  b.cylinder({0, 0.45f, 0}, 0.112f, 0.106f, 0.11f, 7);
  b.cylinder({0, 0.56f, 0}, 0.106f, 0.132f, 0.2f, 7);
  for (float x : {-0.05f, 0.05f}) b.sphere({x, 0.64f, 0.072f}, {0.06f, 0.055f, 0.055f}, 3, 6);
  // Only cut 2, the tank top, goes without sleeves.
  if (cut < 2 || cut == 3) {  // sleeves: long on the jumpers, short on the tee
    const float len = cut == 3 ? 0.1f : 0.27f;
    for (float side : {-1.0f, 1.0f})
      b.place(translate({side * 0.16f, 0.62f, 0}) * roll(side * 8))
          .box({0, 0.15f - len / 2, 0}, {0.082f, len, 0.092f});
    b.resetPlace();
  }
  b.slot(1);
  switch (cut) {
    case 1:  // stripes
      b.color(hex(0xFFFFFF));
      for (float y : {0.5f, 0.6f, 0.7f}) b.cylinder({0, y, 0}, 0.124f, 0.128f, 0.03f, 7, false, false);
      break;
    case 2:  // straps
      b.color(hex(0xFF4DA6));
      for (float x : {-0.06f, 0.06f}) b.box({x, 0.74f, 0}, {0.025f, 0.06f, 0.2f});
      break;
    case 3:  // the lifeguard's cross
      b.color(hex(0xFFFFFF));
      // An upright and a level bar with the same centre make the cross.
      b.box({0, 0.6f, 0.128f}, {0.07f, 0.02f, 0.01f});
      b.box({0, 0.6f, 0.128f}, {0.02f, 0.07f, 0.01f});
      break;
    default:  // a heart on the sweater
      b.color(hex(0xE0245E)).box({0.05f, 0.55f, 0.113f}, {0.04f, 0.04f, 0.01f});
      break;
  }
}

/// A woman passenger's legs: jeans, leggings, hot pants and a pareo tied at the hip.
void femaleLegs(MeshBuilder& b, int index) {
  const int cut = index % 4;
  b.slot(0).color(hex(pick(kLegs, cut)));
  // The pareo is one flared wrap around both legs, so it returns before the waist and leg pieces
  // that the other three cuts share.
  if (cut == 3) {
    b.cylinder({0, 0.12f, 0}, 0.2f, 0.15f, 0.33f, 9);
    b.slot(1).color(hex(0xFFFFFF));
    // Angles are measured from straight ahead, so the flowers sit to the front and towards one
    // side.
    for (float a : {-0.6f, 0.2f, 1.0f})
      b.box({0.17f * std::sin(a), 0.25f, 0.17f * std::cos(a)}, {0.04f, 0.04f, 0.02f});
    b.color(hex(0xFFD21F)).box({0.1f, 0.42f, 0.09f}, {0.05f, 0.06f, 0.03f});  // the knot
    return;
  }
  b.cylinder({0, 0.3f, 0}, 0.15f, 0.148f, 0.12f, 7);
  const float len = cut == 2 ? 0.08f : cut == 1 ? 0.4f : 0.36f;
  // The upper end is fixed at 0.34 and the length only moves the hem: hot pants, at 0.08, end at
  // 0.26.
  for (float x : {-0.072f, 0.072f}) b.box({x, 0.34f - len / 2, 0}, {0.1f, len, 0.11f});
  b.slot(1);
  if (cut == 0) {  // turned-up hems
    b.color(hex(0x8FB4E8));
    for (float x : {-0.072f, 0.072f}) b.box({x, 0.0f, 0}, {0.104f, 0.03f, 0.114f});
  } else if (cut == 1) {  // a stripe down each side
    b.color(hex(0xFF4DA6));
    // The outer side of each leg lies at 0.072 + 0.05 = 0.122, so a stripe centred at 0.124 shows
    // on it.
    for (float x : {-0.124f, 0.124f}) b.box({x, 0.2f, 0}, {0.006f, 0.36f, 0.03f});
  } else {  // a belt
    b.color(hex(0x8B5A2B)).cylinder({0, 0.35f, 0}, 0.152f, 0.152f, 0.025f, 7);
  }
}

}  // namespace

// Tests the prefix and sex alone. MeshLibrary asks this before other builders, so a name starting
// with "outfit" and a sex comes here whatever word follows.
bool isOutfitMesh(std::string_view name) {
  Piece p;
  return parse(name, p);
}

// Chooses the piece function by kind. A name that does not parse, or a kind that no branch takes,
// adds nothing to the builder. Hair, top and legs exist for the female body only. For a man
// "swimsuit" means just the top, and his shorts are a separate name.
Mesh buildOutfitMesh(std::string_view name) {
  Piece p;
  MeshBuilder b;
  if (!parse(name, p)) return b.finish();
  // The two words give the same complete body, hair included. Baseskin leaves the hair off so that
  // a hair piece can be added.
  if (p.kind == "body" || p.kind == "skin") {
    body(b, p.male, p.index);
  } else if (p.kind == "baseskin") {
    body(b, p.male, p.index, false);
  } else if (p.kind == "hat") {
    hat(b, p.index);
  } else if (p.kind == "glasses") {
    glasses(b, p.index);
  } else if (p.kind == "swimsuit") {
    if (p.male)
      maleTop(b, p.index);
    else
      femaleSuit(b, p.index);
  } else if (p.kind == "shorts") {
    maleShorts(b, p.index);
  } else if (!p.male && p.kind == "hair") {
    femaleHair(b, p.index);
  } else if (!p.male && p.kind == "top") {
    femaleTop(b, p.index);
  } else if (!p.male && p.kind == "legs") {
    femaleLegs(b, p.index);
  }
  return b.finish();
}

// ------------------------------------------------------------------ pictures

namespace {

struct Picture {
  std::string category;
  int index = 0;
};

// Stricter than parse: case matters, separators are not skipped, and the word must be one of the
// four listed. "Hat12" gives Hat and 12, while "hat12" and "Hat" are refused. Male and Female
// stand alone and leave the index as it was, 0 in a new Picture.
bool parsePicture(std::string_view sprite, Picture& out) {
  if (sprite == "Male" || sprite == "Female") {
    out.category = std::string(sprite);
    return true;
  }
  std::size_t end = sprite.size();
  while (end > 0 && std::isdigit(static_cast<unsigned char>(sprite[end - 1]))) --end;
  // Refuses a name without a number, and one with more than four digits, where parse would ignore
  // the extra ones.
  if (end == sprite.size() || sprite.size() - end > 4) return false;
  const std::string_view word = sprite.substr(0, end);
  if (word != "Hat" && word != "Glasses" && word != "Swimsuit" && word != "Skin") return false;
  out.category = std::string(word);
  out.index = 0;
  for (std::size_t i = end; i < sprite.size(); ++i) out.index = out.index * 10 + (sprite[i] - '0');
  return true;
}

// Alpha is multiplied along with the colours, so a half-transparent tint fades the card and the
// drawing together.
Color mul(const Color& a, const Color& t) {
  return {a.r * t.r, a.g * t.g, a.b * t.b, a.a * t.a};
}

}  // namespace

bool isOutfitPicture(std::string_view sprite) {
  Picture p;
  return parsePicture(sprite, p);
}

// Paints a white card over the whole rectangle and the drawing on top of it. Each category returns
// when finished, so the code after the last test handles swimsuits. A name that is not a picture
// paints nothing.
void drawOutfitPicture(UiPainter& painter, std::string_view sprite, const Rect& r,
                       const Color& tint) {
  Picture pic;
  if (!parsePicture(sprite, pic)) return;
  // Sizes are fractions of the shorter side, measured from the centre, so the drawing keeps its
  // proportions in a wide or tall rectangle. At 200 by 100, s is 100 and the card still fills the
  // full width. Larger y is higher up, as the heads and hat crowns show.
  const float s = std::min(r.width, r.height);
  const Vec2 c(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
  painter.panel(r, s * 0.18f, mul(hex(0xFFFFFF), tint), 4);
  auto col = [&](unsigned rgb) { return mul(hex(rgb), tint); };
  const int i = pic.index;
  if (pic.category == "Male" || pic.category == "Female") {
    const bool male = pic.category == "Male";
    const Color body = col(male ? 0x2E86DE : 0xFF4DA6);
    // The head spans 0.04 to 0.32 of s above the centre and the body ends at 0.08, so the two
    // overlap and read as one figure.
    painter.disc({c.x, c.y + s * 0.18f}, s * 0.14f, body);
    painter.roundedRect({c.x - s * 0.16f, c.y - s * 0.3f, s * 0.32f, s * 0.38f}, s * 0.08f, body);
    if (!male)
      painter.triangle({c.x - s * 0.24f, c.y - s * 0.3f}, {c.x + s * 0.24f, c.y - s * 0.3f},
                       {c.x, c.y + s * 0.02f}, body);
    return;
  }
  if (pic.category == "Skin") {
    const Color tone = col(pick(kTones, i));
    painter.disc({c.x, c.y + s * 0.12f}, s * 0.2f, tone);
    painter.roundedRect({c.x - s * 0.2f, c.y - s * 0.36f, s * 0.4f, s * 0.3f}, s * 0.1f, tone);
    // The remainder by four matches the marks in body, so a tattooed or freckled skin shows the
    // same in its icon.
    if (i % 4 == 1)
      painter.line({c.x - s * 0.12f, c.y - s * 0.2f}, {c.x + s * 0.1f, c.y - s * 0.28f}, s * 0.05f,
                   col(0x1F4E63));
    if (i % 4 == 2)
      for (float dx : {-0.08f, 0.0f, 0.08f})
        painter.disc({c.x + s * dx, c.y + s * 0.08f}, s * 0.02f, col(0xA0522D));
    return;
  }
  if (pic.category == "Hat") {
    // The hat meshes leave their main slot white for the material to colour, so the icon needs
    // colours of its own.
    constexpr std::array<unsigned, 6> hats = {0xF2D27A, 0xFF4D5E, 0x8B5A2B,
                                              0x38D27A, 0x2A2A33, 0xFF7AC8};
    const Color h = col(pick(hats, i));
    const float y = c.y - s * 0.1f;
    // Each crown starts at the brim's height y and rises from it; the order of shapes matches hat.
    switch (i % 6) {
      case 0:
        painter.roundedRect({c.x - s * 0.38f, y, s * 0.76f, s * 0.08f}, s * 0.04f, h);
        painter.roundedRect({c.x - s * 0.18f, y, s * 0.36f, s * 0.24f}, s * 0.08f, h);
        break;
      case 1:
        painter.arc({c.x, y}, 0, s * 0.22f, -90, 180, h);
        // The peak runs from the centre to the right only, showing the cap from the side.
        painter.roundedRect({c.x, y - s * 0.02f, s * 0.32f, s * 0.06f}, s * 0.03f, h);
        break;
      case 2:
        painter.roundedRect({c.x - s * 0.36f, y, s * 0.72f, s * 0.07f}, s * 0.03f, h);
        painter.roundedRect({c.x - s * 0.36f, y, s * 0.08f, s * 0.16f}, s * 0.03f, h);
        painter.roundedRect({c.x + s * 0.28f, y, s * 0.08f, s * 0.16f}, s * 0.03f, h);
        painter.roundedRect({c.x - s * 0.16f, y, s * 0.32f, s * 0.28f}, s * 0.06f, h);
        break;
      case 3:
        painter.triangle({c.x - s * 0.32f, y}, {c.x + s * 0.32f, y}, {c.x, y + s * 0.3f}, h);
        break;
      case 4:
        painter.roundedRect({c.x - s * 0.28f, y, s * 0.56f, s * 0.06f}, s * 0.03f, h);
        painter.rect({c.x - s * 0.15f, y, s * 0.3f, s * 0.4f}, h);
        break;
      default:
        painter.arc({c.x, y}, 0, s * 0.24f, -90, 180, h);
        painter.disc({c.x, y + s * 0.28f}, s * 0.06f, col(0xFFFFFF));
        break;
    }
    return;
  }
  if (pic.category == "Glasses") {
    const Color frame = col(pick(kGlassFrames, i));
    const Color glass = col(pick(kGlassLenses, i));
    painter.line({c.x - s * 0.32f, c.y}, {c.x + s * 0.32f, c.y}, s * 0.04f, frame);
    // As in glasses, the visor is one lens and skips the loop over both eyes.
    if (i % 6 == 5) {
      painter.roundedRect({c.x - s * 0.34f, c.y - s * 0.1f, s * 0.68f, s * 0.16f}, s * 0.06f,
                          glass);
      return;
    }
    for (float dx : {-0.17f, 0.17f}) {
      const Vec2 e(c.x + s * dx, c.y - s * 0.02f);
      switch (i % 6) {
        case 1:
          painter.disc(e, s * 0.12f, frame);
          // Painted after the frame and smaller, so a ring 0.03 of s wide stays visible around the
          // glass. Reversing the two would hide the lens.
          painter.disc(e, s * 0.09f, glass);
          break;
        case 3:
          painter.disc(e + Vec2(-s * 0.05f, s * 0.03f), s * 0.07f, glass);
          painter.disc(e + Vec2(s * 0.05f, s * 0.03f), s * 0.07f, glass);
          // The triangle points down and joins the two discs into a heart.
          painter.triangle(e + Vec2(-s * 0.115f, s * 0.01f), e + Vec2(s * 0.115f, s * 0.01f),
                           e + Vec2(0, -s * 0.12f), glass);
          break;
        case 4:
          // Two triangles, one pointing down and one up, overlap into a six-pointed star.
          painter.triangle(e + Vec2(-s * 0.12f, s * 0.04f), e + Vec2(s * 0.12f, s * 0.04f),
                           e + Vec2(0, -s * 0.12f), glass);
          painter.triangle(e + Vec2(-s * 0.12f, -s * 0.04f), e + Vec2(s * 0.12f, -s * 0.04f),
                           e + Vec2(0, s * 0.12f), glass);
          break;
        case 2:
          painter.triangle(e + Vec2(-s * 0.12f, s * 0.06f), e + Vec2(s * 0.12f, s * 0.06f),
                           e + Vec2(0, -s * 0.12f), glass);
          break;
        default:
          painter.rect({e.x - s * 0.12f, e.y - s * 0.08f, s * 0.24f, s * 0.16f}, glass);
          break;
      }
    }
    return;
  }
  // Swimsuits: the shorts' and the suit's colours side by side, the cut's shape between.
  const Color shorts = col(pick(kShorts, i));
  const Color suit = col(pick(kSuits, i));
  painter.roundedRect({c.x - s * 0.34f, c.y - s * 0.25f, s * 0.32f, s * 0.26f}, s * 0.05f, shorts);
  painter.disc({c.x + s * 0.12f, c.y + s * 0.12f}, s * 0.08f, suit);
  painter.disc({c.x + s * 0.26f, c.y + s * 0.12f}, s * 0.08f, suit);
  painter.triangle({c.x + s * 0.04f, c.y - s * 0.05f}, {c.x + s * 0.34f, c.y - s * 0.05f},
                   {c.x + s * 0.19f, c.y - s * 0.25f}, suit);
  // The row has one dot more than the wrapped index: index 3 gives four dots, at -0.3, -0.2, -0.1
  // and 0 of s, and index 7 gives two, like index 1.
  for (int k = 0; k <= i % 6; ++k)
    painter.disc({c.x - s * 0.3f + s * 0.1f * static_cast<float>(k), c.y + s * 0.34f}, s * 0.03f,
                 col(0x1C2E5C));
}

}  // namespace soak
