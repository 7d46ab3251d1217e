#pragma once
// Builds low-poly meshes out of boxes, cylinders, cones, spheres and strips.

#include <span>

#include "platform/core/MathTypes.h"
#include "render/Mesh.h"

namespace soak {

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
