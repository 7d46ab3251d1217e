/*
 * Draws the garage cars and the pets from constexpr tables of simple shapes. look picks a table by
 * kind and variant, and both outputs read it: buildPetOrCarModel turns its shapes into a coloured
 * mesh through addShape, while drawPetOrCarPicture projects the same shapes onto the z-y plane and
 * paints them flat, far side first. No state is kept between calls, as the tables are constant and
 * every call walks its own. A change to a table therefore alters the model and its picture
 * together.
 */
#include "render/PetAndCarMeshes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <span>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "render/MeshBuilder.h"
#include "render/Palette.h"
#include "render/UiPainter.h"

namespace soak {

namespace {

// The form decides how the other fields of a LookShape are read. Wheel and Cone take their
// measures from `size.x` and `size.y` alone, so their tables leave `size.z` at 0, and a Wheel
// ignores `tilt`.
enum class Form : std::uint8_t {
  Box,    ///< a box of `size`
  Ball,   ///< a sphere whose radii are half of `size`
  Wheel,  ///< a wheel on an axle along x: `size.x` thick, `size.y` across
  Cone,   ///< an upright cone: `size.x` across its base, `size.y` high from its centre's foot
};

/// One shape of a look. `twin` adds its mirror image across x = 0; `tilt` turns it about its
/// centre's x axis: degrees that lift its front (+z) end and lean its top back.
struct LookShape {
  Form form;
  // The middle of the shape, except for a Cone, where it is the middle of the base. A twin gives
  // the +x half of the pair here, and the mirror image negates x.
  Vec3 centre;
  // Full extents, not half ones: a Ball or Wheel is halved into radii when it is drawn.
  Vec3 size;
  unsigned color;
  bool twin = false;
  float tilt = 0;
};

// kHub also paints the long strip, the grille and the bonnet piece of kLimo, so a new value
// changes more than wheels.
constexpr unsigned kTyre = 0x22222A, kHub = 0xC8CCD4, kGlass = 0x2B3A4A, kLamp = 0xFFF6B0;
// kEye is the colour of the tiger's stripes as well, so changing it recolours those too.
constexpr unsigned kEye = 0x1E1A1C, kNose = 0x1E1A1C;

// The cars, 3.8 to 4.6 long and 1.9 wide, wheels on the ground.
constexpr LookShape kCoupe[] = {
    {Form::Box, {0, 0.55f, 0}, {1.9f, 0.42f, 3.9f}, 0xE8322E},
    {Form::Box, {0, 0.9f, -0.35f}, {1.6f, 0.34f, 1.5f}, kGlass},
    {Form::Box, {0, 1.09f, -0.4f}, {1.5f, 0.06f, 1.2f}, 0xE8322E},
    {Form::Box, {0.18f, 0.77f, 0.9f}, {0.15f, 0.02f, 1.9f}, 0xFFFFFF, true},
    {Form::Box, {0, 1.02f, -1.8f}, {1.95f, 0.08f, 0.38f}, 0x1C1C24},
    {Form::Box, {0.6f, 0.86f, -1.78f}, {0.08f, 0.24f, 0.1f}, 0x1C1C24, true},
    {Form::Box, {0.65f, 0.6f, 1.95f}, {0.4f, 0.12f, 0.04f}, kLamp, true},
    {Form::Box, {0.7f, 0.62f, -1.95f}, {0.35f, 0.1f, 0.04f}, 0x8B0000, true},
    {Form::Wheel, {0.95f, 0.36f, 1.25f}, {0.3f, 0.72f, 0}, kTyre, true},
    {Form::Wheel, {0.95f, 0.36f, -1.25f}, {0.3f, 0.72f, 0}, kTyre, true},
    {Form::Wheel, {1.02f, 0.36f, 1.25f}, {0.18f, 0.36f, 0}, kHub, true},
    {Form::Wheel, {1.02f, 0.36f, -1.25f}, {0.18f, 0.36f, 0}, kHub, true},
};
// A wheel's centre height is half its `size.y`, which puts its lowest point on y = 0. The red hub
// reaches x = 1.22 and the tyre 1.21, so the hub shows in the model and is painted after the tyre
// in the picture.
constexpr LookShape kBuggy[] = {
    {Form::Box, {0, 0.85f, 0}, {1.8f, 0.45f, 3.3f}, 0xFFC61A},
    {Form::Box, {0, 1.15f, 1.05f}, {1.7f, 0.2f, 1.2f}, 0xFFC61A},
    {Form::Box, {0, 1.25f, -0.55f}, {1.4f, 0.4f, 0.35f}, 0x6B4226},
    {Form::Box, {0.8f, 1.55f, -0.95f}, {0.1f, 0.95f, 0.1f}, 0x1C1C24, true},
    {Form::Box, {0, 2.02f, -0.95f}, {1.7f, 0.1f, 0.1f}, 0x1C1C24},
    {Form::Box, {0, 1.5f, 0.42f}, {1.6f, 0.5f, 0.05f}, 0x9BD8FF},
    {Form::Box, {0, 0.72f, 1.72f}, {1.5f, 0.3f, 0.1f}, 0x1C1C24},
    {Form::Box, {0.55f, 1.0f, 1.68f}, {0.22f, 0.16f, 0.04f}, kLamp, true},
    {Form::Wheel, {1.0f, 0.5f, 1.15f}, {0.42f, 1.0f, 0}, kTyre, true},
    {Form::Wheel, {1.0f, 0.5f, -1.15f}, {0.42f, 1.0f, 0}, kTyre, true},
    {Form::Wheel, {1.12f, 0.5f, 1.15f}, {0.2f, 0.44f, 0}, 0xE8322E, true},
    {Form::Wheel, {1.12f, 0.5f, -1.15f}, {0.2f, 0.44f, 0}, 0xE8322E, true},
};
// Windows and the white strip stand just outside the body: the lower body ends at x = 0.95, the
// strip at 0.965 and the side windows at 0.97. Equal values would make the faces share a plane.
constexpr LookShape kCamper[] = {
    {Form::Box, {0, 0.72f, 0}, {1.9f, 0.68f, 3.8f}, 0x3D8BFF},
    {Form::Box, {0, 1.45f, -0.1f}, {1.88f, 0.8f, 3.6f}, 0xF4F4F0},
    {Form::Box, {0, 1.5f, 1.71f}, {1.6f, 0.5f, 0.04f}, kGlass},
    {Form::Box, {0.95f, 1.55f, -0.2f}, {0.04f, 0.4f, 2.4f}, kGlass, true},
    {Form::Box, {0.95f, 0.98f, 0}, {0.03f, 0.1f, 3.7f}, 0xFFFFFF, true},
    {Form::Box, {0.6f, 1.9f, 0.9f}, {0.08f, 0.06f, 0.08f}, 0x8A8F98, true},
    {Form::Box, {0.6f, 1.9f, -1.1f}, {0.08f, 0.06f, 0.08f}, 0x8A8F98, true},
    {Form::Box, {0, 1.97f, -0.1f}, {0.62f, 0.08f, 3.3f}, 0xFF8C26},
    {Form::Box, {0, 2.02f, -0.1f}, {0.1f, 0.02f, 3.1f}, 0xFFFFFF},
    {Form::Ball, {0.6f, 0.75f, 1.91f}, {0.26f, 0.26f, 0.06f}, kLamp, true},
    {Form::Wheel, {0.95f, 0.38f, 1.25f}, {0.3f, 0.76f, 0}, kTyre, true},
    {Form::Wheel, {0.95f, 0.38f, -1.25f}, {0.3f, 0.76f, 0}, kTyre, true},
    {Form::Wheel, {1.02f, 0.38f, 1.25f}, {0.18f, 0.34f, 0}, 0xF4F4F0, true},
    {Form::Wheel, {1.02f, 0.38f, -1.25f}, {0.18f, 0.34f, 0}, 0xF4F4F0, true},
};
// The side glass is one band 1.74 wide through a cabin 1.72 wide, so 0.01 of it shows on each
// side. It is shorter than the cabin, 2.7 against 2.9, and so stays hidden at the front and back.
constexpr LookShape kLimo[] = {
    {Form::Box, {0, 0.6f, 0}, {1.9f, 0.48f, 4.6f}, 0x1C1C24},
    {Form::Box, {0, 1.04f, -0.35f}, {1.72f, 0.42f, 2.9f}, 0x2A2A33},
    {Form::Box, {0, 1.06f, -0.35f}, {1.74f, 0.22f, 2.7f}, 0x4A5A6A},
    {Form::Box, {0, 0.64f, 0}, {1.92f, 0.05f, 4.5f}, kHub},
    {Form::Box, {0, 0.6f, 2.31f}, {1.0f, 0.3f, 0.04f}, kHub},
    {Form::Box, {0, 0.9f, 2.12f}, {0.06f, 0.14f, 0.06f}, kHub},
    {Form::Box, {0.7f, 0.64f, 2.3f}, {0.3f, 0.1f, 0.04f}, kLamp, true},
    {Form::Box, {0.72f, 0.66f, -2.31f}, {0.3f, 0.08f, 0.04f}, 0x8B0000, true},
    {Form::Wheel, {0.95f, 0.36f, 1.6f}, {0.3f, 0.72f, 0}, kTyre, true},
    {Form::Wheel, {0.95f, 0.36f, -1.6f}, {0.3f, 0.72f, 0}, kTyre, true},
    {Form::Wheel, {1.02f, 0.36f, 1.6f}, {0.18f, 0.4f, 0}, kHub, true},
    {Form::Wheel, {1.02f, 0.36f, -1.6f}, {0.18f, 0.4f, 0}, kHub, true},
};

// The pets, about 0.6 to 0.9 long, feet on the ground.
constexpr LookShape kDog[] = {
    {Form::Box, {0, 0.36f, 0}, {0.34f, 0.3f, 0.62f}, 0xC88A4E},
    {Form::Box, {0, 0.62f, 0.34f}, {0.3f, 0.28f, 0.3f}, 0xC88A4E},
    {Form::Box, {0, 0.55f, 0.53f}, {0.16f, 0.13f, 0.14f}, 0xEBCFA6},
    {Form::Box, {0, 0.6f, 0.61f}, {0.07f, 0.05f, 0.03f}, kNose},
    {Form::Box, {0.07f, 0.68f, 0.495f}, {0.04f, 0.04f, 0.02f}, kEye, true},
    {Form::Box, {0.17f, 0.6f, 0.3f}, {0.06f, 0.22f, 0.13f}, 0x7A4E2A, true},
    {Form::Box, {0, 0.5f, 0.2f}, {0.32f, 0.06f, 0.08f}, 0xE8322E},
    {Form::Box, {0, 0.44f, 0.25f}, {0.05f, 0.05f, 0.02f}, 0xF2C230},
    {Form::Box, {0.11f, 0.11f, 0.22f}, {0.09f, 0.22f, 0.09f}, 0xC88A4E, true},
    {Form::Box, {0.11f, 0.11f, -0.22f}, {0.09f, 0.22f, 0.09f}, 0xC88A4E, true},
    {Form::Box, {0, 0.58f, -0.38f}, {0.06f, 0.06f, 0.28f}, 0xC88A4E, false, -50},
};
// The tail's tilt of -60 lifts its back end to about y = 0.69, z = -0.32, inside the ball of
// radius 0.07 at its tip. Move the ball if the tilt or the length changes.
constexpr LookShape kPoodle[] = {
    {Form::Ball, {0, 0.42f, 0}, {0.36f, 0.32f, 0.5f}, 0xF4EEE4},
    {Form::Ball, {0, 0.7f, 0.28f}, {0.26f, 0.26f, 0.26f}, 0xF4EEE4},
    {Form::Ball, {0, 0.86f, 0.27f}, {0.2f, 0.16f, 0.2f}, 0xF4EEE4},
    {Form::Ball, {0.14f, 0.64f, 0.27f}, {0.1f, 0.2f, 0.12f}, 0xE6DCCB, true},
    {Form::Box, {0, 0.66f, 0.44f}, {0.1f, 0.08f, 0.12f}, 0xF4EEE4},
    {Form::Box, {0, 0.68f, 0.505f}, {0.05f, 0.04f, 0.02f}, kNose},
    {Form::Box, {0.06f, 0.75f, 0.405f}, {0.035f, 0.035f, 0.02f}, kEye, true},
    {Form::Box, {0.05f, 0.95f, 0.27f}, {0.08f, 0.06f, 0.05f}, 0xFF7AC8, true},
    {Form::Box, {0.09f, 0.14f, 0.17f}, {0.05f, 0.24f, 0.05f}, 0xF4EEE4, true},
    {Form::Box, {0.09f, 0.14f, -0.17f}, {0.05f, 0.24f, 0.05f}, 0xF4EEE4, true},
    {Form::Ball, {0.09f, 0.05f, 0.17f}, {0.1f, 0.1f, 0.1f}, 0xF4EEE4, true},
    {Form::Ball, {0.09f, 0.05f, -0.17f}, {0.1f, 0.1f, 0.1f}, 0xF4EEE4, true},
    {Form::Box, {0, 0.62f, -0.28f}, {0.04f, 0.04f, 0.16f}, 0xF4EEE4, false, -60},
    {Form::Ball, {0, 0.72f, -0.33f}, {0.14f, 0.14f, 0.14f}, 0xF4EEE4},
};
// Small face parts are sunk into the piece behind them: the eyes span z = 0.555 to 0.575 and the
// head ends at 0.56, so 0.015 of them shows.
constexpr LookShape kDachshund[] = {
    {Form::Box, {0, 0.27f, 0}, {0.24f, 0.2f, 0.82f}, 0x3B2A1E},
    {Form::Box, {0, 0.42f, 0.46f}, {0.22f, 0.2f, 0.2f}, 0x3B2A1E},
    {Form::Box, {0, 0.37f, 0.62f}, {0.12f, 0.1f, 0.18f}, 0xB8743A},
    {Form::Box, {0, 0.41f, 0.72f}, {0.06f, 0.05f, 0.03f}, kNose},
    {Form::Box, {0.055f, 0.47f, 0.565f}, {0.035f, 0.035f, 0.02f}, kEye, true},
    {Form::Box, {0.055f, 0.51f, 0.56f}, {0.04f, 0.015f, 0.02f}, 0xB8743A, true},
    {Form::Box, {0.12f, 0.36f, 0.43f}, {0.04f, 0.2f, 0.12f}, 0x22170F, true},
    {Form::Box, {0.08f, 0.08f, 0.3f}, {0.07f, 0.16f, 0.08f}, 0x3B2A1E, true},
    {Form::Box, {0.08f, 0.08f, -0.3f}, {0.07f, 0.16f, 0.08f}, 0x3B2A1E, true},
    {Form::Box, {0, 0.2f, 0.1f}, {0.18f, 0.04f, 0.4f}, 0xB8743A},
    {Form::Box, {0, 0.36f, -0.5f}, {0.04f, 0.04f, 0.26f}, 0x3B2A1E, false, -30},
};
// The tail and its darker tip need the same tilt of 15 to stay in line. The tip is a little
// thicker, 0.055 against 0.05, so that it covers the tail where they overlap.
constexpr LookShape kCat[] = {
    {Form::Box, {0, 0.3f, 0}, {0.26f, 0.24f, 0.5f}, 0x9A9A9A},
    {Form::Ball, {0, 0.55f, 0.27f}, {0.3f, 0.27f, 0.26f}, 0x9A9A9A},
    {Form::Cone, {0.085f, 0.64f, 0.27f}, {0.11f, 0.14f, 0}, 0x9A9A9A, true},
    {Form::Box, {0, 0.36f, 0.2f}, {0.18f, 0.16f, 0.14f}, 0xF4F4F0},
    {Form::Box, {0.06f, 0.58f, 0.395f}, {0.045f, 0.045f, 0.02f}, 0x7CD858, true},
    {Form::Box, {0, 0.52f, 0.405f}, {0.04f, 0.03f, 0.02f}, 0xFF9DB0},
    {Form::Box, {0.1f, 0.5f, 0.4f}, {0.16f, 0.008f, 0.01f}, 0xFFFFFF, true},
    {Form::Box, {0.08f, 0.09f, 0.17f}, {0.07f, 0.18f, 0.07f}, 0x9A9A9A, true},
    {Form::Box, {0.08f, 0.09f, -0.17f}, {0.07f, 0.18f, 0.07f}, 0x9A9A9A, true},
    {Form::Box, {0, 0.55f, -0.3f}, {0.05f, 0.45f, 0.05f}, 0x9A9A9A, false, 15},
    {Form::Box, {0, 0.79f, -0.365f}, {0.055f, 0.1f, 0.055f}, 0x5E5E5E, false, 15},
};
// The body stripes are whole slabs of 0.35 by 0.29 through a body of 0.34 by 0.28, so they come
// out 0.005 all round. The tail's dark tip repeats the tail's tilt of -25 for the same fit.
constexpr LookShape kTiger[] = {
    {Form::Box, {0, 0.36f, 0}, {0.34f, 0.28f, 0.7f}, 0xF08A24},
    {Form::Box, {0, 0.56f, 0.4f}, {0.3f, 0.27f, 0.26f}, 0xF08A24},
    {Form::Box, {0, 0.49f, 0.55f}, {0.18f, 0.12f, 0.06f}, 0xFFFFFF},
    {Form::Box, {0, 0.53f, 0.59f}, {0.06f, 0.04f, 0.02f}, 0xFF9DB0},
    {Form::Box, {0.075f, 0.62f, 0.535f}, {0.045f, 0.035f, 0.02f}, 0x9BD82E, true},
    {Form::Box, {0.11f, 0.72f, 0.38f}, {0.08f, 0.08f, 0.05f}, 0xF08A24, true},
    {Form::Box, {0, 0.36f, 0}, {0.35f, 0.29f, 0.05f}, kEye},
    {Form::Box, {0, 0.36f, 0.2f}, {0.35f, 0.29f, 0.05f}, kEye},
    {Form::Box, {0, 0.36f, -0.2f}, {0.35f, 0.29f, 0.05f}, kEye},
    {Form::Box, {0, 0.7f, 0.42f}, {0.04f, 0.01f, 0.18f}, kEye},
    {Form::Box, {0.1f, 0.68f, 0.43f}, {0.03f, 0.01f, 0.14f}, kEye, true},
    {Form::Box, {0, 0.23f, 0}, {0.26f, 0.03f, 0.5f}, 0xFFFFFF},
    {Form::Box, {0.11f, 0.11f, 0.25f}, {0.1f, 0.22f, 0.1f}, 0xF08A24, true},
    {Form::Box, {0.11f, 0.11f, -0.25f}, {0.1f, 0.22f, 0.1f}, 0xF08A24, true},
    {Form::Box, {0, 0.42f, -0.52f}, {0.06f, 0.06f, 0.42f}, 0xF08A24, false, -25},
    {Form::Box, {0, 0.5f, -0.71f}, {0.065f, 0.065f, 0.1f}, kEye, false, -25},
};

// The position in these arrays is the variant number of both the model and the picture, so
// reordering them changes which look a number means.
constexpr std::array<std::span<const LookShape>, 4> kCars = {kCoupe, kBuggy, kCamper, kLimo};
constexpr std::array<std::span<const LookShape>, 5> kPets = {kDog, kPoodle, kDachshund, kCat,
                                                             kTiger};

// Wraps the variant round the list after dropping its sign, so the index stays in range: 6 gives
// car 2 (6 % 4) but pet 1 (6 % 5), and -1 gives the same look as 1.
std::span<const LookShape> look(bool car, int variant) {
  const auto v = static_cast<std::size_t>(std::abs(variant));
  return car ? kCars[v % kCars.size()] : kPets[v % kPets.size()];
}

// The matrix rolls a point first, then tilts it, then moves it to `centre`, so both turns are
// about the shape's own centre. The tilt is negated because a positive turn about +x would push
// the +z end down.
Mat4 turnAbout(const Vec3& centre, float tiltDegrees, float rollDegrees) {
  Mat4 m = glm::translate(Mat4(1.0f), centre);
  if (tiltDegrees != 0) m = glm::rotate(m, glm::radians(-tiltDegrees), Vec3(1, 0, 0));
  if (rollDegrees != 0) m = glm::rotate(m, glm::radians(rollDegrees), Vec3(0, 0, 1));
  return m;
}

// Mirrors by moving the centre only. That is enough because the forms are symmetric across their
// own x = 0 and the tilt turns about x, and it avoids a negative scale, which would turn the faces
// inside out.
void addShape(MeshBuilder& b, const LookShape& s, float side) {
  const Vec3 c(s.centre.x * side, s.centre.y, s.centre.z);
  b.color(hex(s.color));
  switch (s.form) {
    case Form::Box:
      b.place(turnAbout(c, s.tilt, 0)).box({0, 0, 0}, s.size);
      break;
    case Form::Ball:
      b.place(turnAbout(c, s.tilt, 0)).sphere({0, 0, 0}, s.size * 0.5f, 4, 8);
      break;
    case Form::Wheel:
      // The cylinder is built upright from half its thickness below the centre, then rolled onto
      // its side, which keeps it centred. A coupe tyre 0.3 thick at x = 0.95 spans 0.80 to 1.10.
      b.place(turnAbout(c, 0, 90))
          .cylinder({0, -s.size.x / 2, 0}, s.size.y / 2, s.size.y / 2, s.size.x, 10);
      break;
    case Form::Cone:
      // The top radius of 0 makes the point, and four sides make it a small pyramid standing on
      // `centre`.
      b.place(turnAbout(c, s.tilt, 0)).cylinder({0, 0, 0}, s.size.x / 2, 0, s.size.y, 4);
      break;
  }
}

/// The picture's turn of a shape seen from the right (+x): forward (+z) is to the right.
Vec2 side(const Vec3& p) {
  // Depth is dropped here, so drawPetOrCarPicture has to restore it by its sorting.
  return {p.z, p.y};
}

}  // namespace

bool isPetOrCarModel(MeshKind kind) {
  return kind == MeshKind::Car || kind == MeshKind::Pet;
}

// Puts the whole model in slot 0 with a colour per shape, and adds a second, mirrored copy for
// each twin.
Mesh buildPetOrCarModel(const MeshRequest& request) {
  MeshBuilder b;
  b.slot(0);
  for (const LookShape& s : look(request.kind == MeshKind::Car, request.variant)) {
    addShape(b, s, 1);
    if (s.twin) addShape(b, s, -1);
  }
  return b.resetPlace().finish();
}

bool isPetOrCarPicture(std::string_view sprite) {
  // The length test comes first, so that reading the fourth character is in range. Any digit
  // passes: "Car9" is accepted and look wraps it to car 1. The cast is needed because isdigit is
  // undefined for negative char values.
  return sprite.size() == 4 && (sprite.starts_with("Car") || sprite.starts_with("Pet")) &&
         std::isdigit(static_cast<unsigned char>(sprite[3]));
}

// Works in three passes over the table: measure the bounds, sort by depth, paint. A name that is
// not a picture draws nothing.
void drawPetOrCarPicture(UiPainter& painter, std::string_view sprite, const Rect& r,
                         const Color& tint) {
  if (!isPetOrCarPicture(sprite)) return;
  const std::span<const LookShape> shapes = look(sprite[0] == 'C', sprite[3] - '0');
  // Fit the side view's bounds into the picture, a little inside its edges.
  Vec2 lo(1e9f), hi(-1e9f);
  for (const LookShape& s : shapes) {
    // A wheel is as long as it is high in the side view, and its `size.z` is 0, so the half length
    // comes from `size.y`.
    const float h = s.form == Form::Wheel ? s.size.y / 2 : s.size.z / 2;
    lo = glm::min(lo, side(s.centre) - Vec2(h, s.size.y / 2));
    // A cone's centre is its foot, so its whole height counts upwards.
    hi = glm::max(hi, side(s.centre) + Vec2(h, s.form == Form::Cone ? s.size.y : s.size.y / 2));
  }
  // The floor keeps the divisions below from meeting zero.
  const Vec2 span = glm::max(hi - lo, Vec2(1e-3f));
  // One scale for both axes keeps the proportions, and 0.84 leaves 8% free at each end of the
  // tighter axis. The coupe measures 3.96 by 1.12, so a 100 by 100 picture gives k = 21.2 and a
  // drawing of about 84 by 24. The margin also takes up tilted tails, which are measured untilted.
  const float k = 0.84f * std::min(r.width / span.x, r.height / span.y);
  const Vec2 mid(r.x + r.width / 2, r.y + r.height / 2);
  // Moves the middle of the bounds to the middle of `r`. The y axis is not flipped, so `r` is read
  // with y growing upwards.
  auto at = [&](Vec2 p) { return mid + (p - (lo + hi) * 0.5f) * k; };
  auto col = [&](unsigned rgb) {
    const Color c = hex(rgb);
    return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
  };
  // The far side first, the near side (+x) last.
  std::vector<const LookShape*> order;
  for (const LookShape& s : shapes) order.push_back(&s);
  // Sorts by the outermost x of each shape: a coupe tyre ends at 1.10 and its hub at 1.11, so the
  // hub is painted on top. Equal values keep their table order. Twins are painted once, as the
  // near one hides its mirror image.
  std::stable_sort(order.begin(), order.end(), [](const LookShape* a, const LookShape* b) {
    return a->centre.x + a->size.x / 2 < b->centre.x + b->size.x / 2;
  });
  for (const LookShape* s : order) {
    const Vec2 c = side(s->centre);
    const Color colour = col(s->color);
    switch (s->form) {
      case Form::Box: {
        const float a = glm::radians(s->tilt);
        // `along` is the box's length axis turned by the tilt and `up` is square to it. A positive
        // tilt raises the front, as in turnAbout, so the picture leans the same way as the model.
        const Vec2 along(std::cos(a), std::sin(a)), up(-along.y, along.x);
        const Vec2 hz = along * (s->size.z / 2), hy = up * (s->size.y / 2);
        painter.triangle(at(c - hz - hy), at(c + hz - hy), at(c + hz + hy), colour);
        painter.triangle(at(c - hz - hy), at(c + hz + hy), at(c - hz + hy), colour);
        break;
      }
      case Form::Ball:
        // A disc has one radius, so this takes the mean of the two half sizes: the poodle's body,
        // 0.32 by 0.5, gets 0.205.
        painter.disc(at(c), k * (s->size.y + s->size.z) / 4, colour);
        break;
      case Form::Wheel:
        painter.disc(at(c), k * s->size.y / 2, colour);
        break;
      case Form::Cone:
        // With `size.z` at 0, the base width comes from `size.x`, which suits a cone as wide as it
        // is deep.
        painter.triangle(at(c - Vec2(s->size.x / 2, 0)), at(c + Vec2(s->size.x / 2, 0)),
                         at(c + Vec2(0, s->size.y)), colour);
        break;
    }
  }
}

}  // namespace soak
