#pragma once
// Builds low-poly meshes out of boxes, cylinders, cones, spheres and strips.

#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "platform/core/MathTypes.h"
#include "platform/core/Mathf.h"
#include "render/Mesh.h"

namespace soak {

/// The placements that models are built with: a move, and turns by degrees about one axis.
namespace placing {

inline Mat4 translate(const Vec3& v) {
  Mat4 m(1.0f);
  m[3] = Vec4(v, 1.0f);
  return m;
}

/// A turn about y by `degrees`, clockwise seen from above (+z towards +x).
inline Mat4 yaw(float degrees) {
  const float a = degrees * mathf::kPi / 180.0f;
  Mat4 m(1.0f);
  m[0] = Vec4(std::cos(a), 0, -std::sin(a), 0);
  m[2] = Vec4(std::sin(a), 0, std::cos(a), 0);
  return m;
}

/// A turn about z by `degrees` (x towards y).
inline Mat4 roll(float degrees) {
  const float a = degrees * mathf::kPi / 180.0f;
  Mat4 m(1.0f);
  m[0] = Vec4(std::cos(a), std::sin(a), 0, 0);
  m[1] = Vec4(-std::sin(a), std::cos(a), 0, 0);
  return m;
}

/// A turn about x by `degrees` (y towards z).
inline Mat4 pitch(float degrees) {
  const float a = degrees * mathf::kPi / 180.0f;
  Mat4 m(1.0f);
  m[1] = Vec4(0, std::cos(a), std::sin(a), 0);
  m[2] = Vec4(0, -std::sin(a), std::cos(a), 0);
  return m;
}

}  // namespace placing

/// One shape of a model written as data, with its material slot and colour: a model's fixed
/// pieces are a table of these, built in order by `MeshBuilder::shapes`. Numbers are kept in
/// thousandths (and a ring's angles in whole degrees), which gives back exactly the float each
/// was written as; a number that would not come back exactly does not compile.
struct Shape {
  enum Kind : std::uint8_t { Box, Cylinder, Sphere, Tube, Ring };
  using Point = std::array<float, 3>;
  /// A slot or colour that leaves the builder's current one (for pieces drawn in several slots
  /// or colours).
  static constexpr int kSameSlot = 0xFF;
  static constexpr std::uint32_t kSameColour = 0xFFFFFFFF;
  Kind kind = Box;
  std::uint8_t slot = 0;            ///< the material slot, or kSameSlot
  std::uint8_t sides = 0;           ///< sides of a cylinder or tube, rings of a sphere, segments
  std::uint8_t more = 0;            ///< a sphere's segments; a cylinder's caps (1 bottom, 2 top)
  std::uint32_t rgb = 0;            ///< the colour, 0xRRGGBB, opaque; or kSameColour
  std::array<std::int16_t, 7> v{};  ///< the numbers of the MeshBuilder call, in its order

  /// Number `i` as the call takes it.
  float number(std::size_t i) const {
    return kind == Ring && i >= 5 ? static_cast<float>(v[i]) : static_cast<float>(v[i]) / 1000.0f;
  }

  /// `MeshBuilder::box`.
  static constexpr Shape box(int slot, std::uint32_t rgb, Point at, Point size) {
    return {Box, u8(slot), 0,
            0,   rgb,      {m(at[0]), m(at[1]), m(at[2]), m(size[0]), m(size[1]), m(size[2]), 0}};
  }
  /// `MeshBuilder::cylinder`.
  static constexpr Shape cylinder(int slot, std::uint32_t rgb, Point base, float r0, float r1,
                                  float height, int sides, bool capBottom = true,
                                  bool capTop = true) {
    return {Cylinder,  u8(slot),
            u8(sides), u8((capBottom ? 1 : 0) | (capTop ? 2 : 0)),
            rgb,       {m(base[0]), m(base[1]), m(base[2]), m(r0), m(r1), m(height), 0}};
  }
  /// `MeshBuilder::sphere`.
  static constexpr Shape sphere(int slot, std::uint32_t rgb, Point at, Point radii, int rings,
                                int segments) {
    return {Sphere,    u8(slot),
            u8(rings), u8(segments),
            rgb,       {m(at[0]), m(at[1]), m(at[2]), m(radii[0]), m(radii[1]), m(radii[2]), 0}};
  }
  /// `MeshBuilder::tube`.
  static constexpr Shape tube(int slot, std::uint32_t rgb, Point base, float outer, float inner,
                              float height, int sides) {
    return {Tube, u8(slot), u8(sides),
            0,    rgb,      {m(base[0]), m(base[1]), m(base[2]), m(outer), m(inner), m(height), 0}};
  }
  /// `MeshBuilder::ring`.
  static constexpr Shape ring(int slot, std::uint32_t rgb, Point at, float inner, float outer,
                              int from, int sweep, int segments) {
    return {
        Ring, u8(slot), u8(segments),
        0,    rgb,      {m(at[0]), m(at[1]), m(at[2]), m(inner), m(outer), i16(from), i16(sweep)}};
  }

 private:
  static constexpr std::uint8_t u8(int v) { return static_cast<std::uint8_t>(v); }
  static constexpr std::int16_t i16(int v) { return static_cast<std::int16_t>(v); }
  /// Never defined: reached only by a number that thousandths would not give back exactly.
  static std::int16_t notExactInThousandths();
  static constexpr std::int16_t m(float x) {
    const float scaled = x * 1000.0f;
    const long n = static_cast<long>(scaled < 0 ? scaled - 0.5f : scaled + 0.5f);
    if (n < -32768 || n > 32767 || static_cast<float>(n) / 1000.0f != x)
      return notExactInThousandths();
    return static_cast<std::int16_t>(n);
  }
};

/// Adds flat-shaded shapes to a mesh. Shapes are placed by the current
/// placement (a matrix applied to every point) and take the current colour and
/// material slot. Every shape is closed and faces outwards unless said otherwise.
class MeshBuilder {
 public:
  /// Starts an empty mesh.
  MeshBuilder();

  /// The colour of the shapes that follow.
  MeshBuilder& color(const Color& c);
  /// The material slot of the shapes that follow (starts a new part when it changes).
  MeshBuilder& slot(int slot);
  /// The placement of the shapes that follow.
  MeshBuilder& place(const Mat4& m);
  /// Back to no placement.
  MeshBuilder& resetPlace() { return place(Mat4(1.0f)); }

  /// A box around `center` with full size `size`.
  MeshBuilder& box(const Vec3& center, const Vec3& size);
  /// An upright prism of `sides` sides: its base circle's centre, radius at the bottom and top,
  /// height; caps are optional.
  MeshBuilder& cylinder(const Vec3& base, float radiusBottom, float radiusTop, float height,
                        int sides, bool capBottom = true, bool capTop = true);
  /// A hollow upright ring: outer wall, inner wall (facing the axis), top and bottom.
  MeshBuilder& tube(const Vec3& base, float outer, float inner, float height, int sides);
  /// A low sphere: `rings` bands from pole to pole, `segments` around.
  MeshBuilder& sphere(const Vec3& center, const Vec3& radii, int rings, int segments);
  /// A flat ring (or disc when `inner` is 0) facing up, from angle `from` over `sweep` degrees
  /// (clockwise seen from above, 0 along +z).
  MeshBuilder& ring(const Vec3& center, float inner, float outer, float from, float sweep,
                    int segments);
  /// A one-sided quad; it faces the side from which its corners run clockwise.
  MeshBuilder& quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
  /// Both faces of a quad.
  MeshBuilder& panel(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
  /// One triangle; it faces the side from which its corners run clockwise.
  MeshBuilder& triangle(const Vec3& a, const Vec3& b, const Vec3& c);
  /// A closed prism made by sweeping a convex outline (in the x-y plane) along z from `z0` to
  /// `z1`.
  MeshBuilder& prism(std::span<const Vec2> outline, float z0, float z1);

  /// Each shape of `list` in turn, in its slot and colour (which stay set afterwards), under the
  /// current placement.
  MeshBuilder& shapes(std::span<const Shape> list);

  /// The finished mesh, with its bounds; the builder is empty afterwards.
  Mesh finish();

 private:
  void ensurePart(std::size_t extraVertices);
  std::uint16_t vertex(const Vec3& p, const Vec3& n);
  /// A flat polygon (a fan over its corners, given in placement space) facing away from `inside`.
  void face(std::span<const Vec3> corners, const Vec3& inside);
  /// A flat polygon facing the side from which its corners run clockwise.
  void face(std::span<const Vec3> corners);

  Mesh mesh_;
  Mat4 place_{1.0f};
  Mat4 normalPlace_{1.0f};
  Vec4 color_{1, 1, 1, 1};
  int slot_ = 0;
  bool newPart_ = true;
};

}  // namespace soak
