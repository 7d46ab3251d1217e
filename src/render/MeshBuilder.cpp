/*
 * Turns simple solids and flat pieces into flat-shaded triangles, grouped in parts by material
 * slot. The shape methods work out corners and pass them as flat polygons to `face`, which finds
 * the normal, has `ensurePart` make room and adds the corners through `vertex`, where placement
 * and colour are applied. Colour, slot and placement are builder state read while a shape is
 * added, so they must be set before it. `shapes` replays a table through the same methods, and
 * `finish` measures the result and hands it over.
 */
#include "render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/core/Mathf.h"
#include "render/Palette.h"

namespace soak {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

/// A point on a flat circle: angle 0 along +z, growing clockwise seen from above (towards +x).
Vec3 around(const Vec3& c, float radius, float degrees, float y = 0) {
  float a = degrees * kDegToRad;
  return {c.x + radius * std::sin(a), c.y + y, c.z + radius * std::cos(a)};
}

}  // namespace

MeshBuilder::MeshBuilder() = default;

MeshBuilder& MeshBuilder::color(const Color& c) {
  color_ = {c.r, c.g, c.b, c.a};
  return *this;
}

MeshBuilder& MeshBuilder::slot(int s) {
  // No part is opened here: the next face does that, so slot changes with no shape between them
  // leave nothing behind. Going from 0 to 1 and back still sets the flag, and the next shape
  // starts another part for slot 0.
  if (s != slot_) newPart_ = true;
  slot_ = s;
  return *this;
}

MeshBuilder& MeshBuilder::place(const Mat4& m) {
  place_ = m;
  // The inverse transpose keeps normals square to their faces under uneven scaling. Doubling x
  // turns the edge (1, -1, 0) into (2, -1, 0) and the normal (1, 1, 0) into (0.5, 1, 0); their dot
  // product stays 0. `m` must be invertible.
  normalPlace_ = glm::transpose(glm::inverse(m));
  return *this;
}

void MeshBuilder::ensurePart(std::size_t extra) {
  // Indices are 16 bits and count from the part's first vertex, so a part stops at 65535 vertices.
  // With 65531 present a quad still fits; with 65532 it opens another part in the same slot. The
  // whole face is counted beforehand because its triangles cannot span two parts.
  bool full = !mesh_.parts.empty() && mesh_.parts.back().vertexCount + extra > 65535;
  if (newPart_ || mesh_.parts.empty() || full) {
    MeshPart p;
    p.slot = slot_;
    p.firstVertex = static_cast<std::uint32_t>(mesh_.vertices.size());
    p.firstIndex = static_cast<std::uint32_t>(mesh_.indices.size());
    mesh_.parts.push_back(p);
    newPart_ = false;
  }
}

// Needs an open part, so `face` calls `ensurePart` first. The returned index is local to that
// part, not to the mesh.
std::uint16_t MeshBuilder::vertex(const Vec3& p, const Vec3& n) {
  MeshPart& part = mesh_.parts.back();
  MeshVertex v;
  v.position = Vec3(place_ * Vec4(p, 1.0f));
  Vec3 wn = Vec3(normalPlace_ * Vec4(n, 0.0f));
  float len = glm::length(wn);
  v.normal = len > 1e-6f ? wn / len : Vec3(0, 1, 0);
  v.color = color_;
  mesh_.vertices.push_back(v);
  return static_cast<std::uint16_t>(part.vertexCount++);
}

// The normal comes from the first three corners alone, so they must not lie on one line, and the
// others must share their plane. The fan needs a convex outline: five corners give triangles
// 0-1-2, 0-2-3 and 0-3-4 over five vertices.
void MeshBuilder::face(std::span<const Vec3> c, const Vec3& inside) {
  if (c.size() < 3) return;
  Vec3 n = glm::cross(c[1] - c[0], c[2] - c[0]);
  Vec3 centre(0.0f);
  for (auto& p : c) centre += p;
  centre /= static_cast<float>(c.size());
  // A negative dot product means the normal points towards `inside`. Turning it changes the stored
  // normal only; the indices keep the corner order.
  if (glm::dot(n, centre - inside) < 0) n = -n;
  float len = glm::length(n);
  if (len < 1e-9f) return;  // a sliver
  n /= len;
  ensurePart(c.size());
  MeshPart& part = mesh_.parts.back();
  std::uint16_t first = vertex(c[0], n);
  std::uint16_t prev = vertex(c[1], n);
  for (std::size_t i = 2; i < c.size(); ++i) {
    std::uint16_t cur = vertex(c[i], n);
    mesh_.indices.insert(mesh_.indices.end(), {first, prev, cur});
    part.indexCount += 3;
    prev = cur;
  }
}

void MeshBuilder::face(std::span<const Vec3> c) {
  if (c.size() < 3) return;
  Vec3 n = glm::cross(c[1] - c[0], c[2] - c[0]);
  Vec3 centre(0.0f);
  for (auto& p : c) centre += p;
  centre /= static_cast<float>(c.size());
  // A point one normal behind the polygon makes the other overload keep the direction given by the
  // corner order.
  face(c, centre - n);
}

MeshBuilder& MeshBuilder::box(const Vec3& center, const Vec3& size) {
  Vec3 h = size * 0.5f;
  auto P = [&](float x, float y, float z) { return center + Vec3(x * h.x, y * h.y, z * h.z); };
  const std::array<std::array<Vec3, 4>, 6> faces = {{
      {P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1)},      // top
      {P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1)},  // bottom
      {P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1)},      // front
      {P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1)},  // back
      {P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1)},      // right
      {P(-1, -1, -1), P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1)},  // left
  }};
  for (auto& f : faces) face(f, center);
  return *this;
}

MeshBuilder& MeshBuilder::cylinder(const Vec3& base, float r0, float r1, float height, int sides,
                                   bool capBottom, bool capTop) {
  sides = std::max(sides, 3);
  Vec3 inside = base + Vec3(0, height * 0.5f, 0);
  const float step = 360.0f / static_cast<float>(sides);
  for (int i = 0; i < sides; ++i) {
    float a0 = step * static_cast<float>(i), a1 = a0 + step;
    Vec3 b0 = around(base, r0, a0), b1 = around(base, r0, a1);
    Vec3 t0 = around(base, r1, a0, height), t1 = around(base, r1, a1, height);
    // A radius near zero folds two corners into one. At the bottom, a quad would then start with
    // two equal corners and `face` would drop it whole, so cones use triangles.
    if (r1 <= 1e-6f) {
      const std::array<Vec3, 3> tri = {b0, b1, t0};
      face(tri, inside);
    } else if (r0 <= 1e-6f) {
      const std::array<Vec3, 3> tri = {b0, t1, t0};
      face(tri, inside);
    } else {
      const std::array<Vec3, 4> q = {b0, b1, t1, t0};
      face(q, inside);
    }
  }
  std::vector<Vec3> cap;
  if (capBottom && r0 > 1e-6f) {
    for (int i = 0; i < sides; ++i) cap.push_back(around(base, r0, step * static_cast<float>(i)));
    // One unit up keeps the point above the cap even at height 0, where the mid-height point lies
    // in the cap's plane and could not tell up from down.
    face(cap, inside + Vec3(0, 1, 0));
  }
  if (capTop && r1 > 1e-6f) {
    cap.clear();
    for (int i = 0; i < sides; ++i)
      cap.push_back(around(base, r1, step * static_cast<float>(i), height));
    face(cap, inside - Vec3(0, 1, 0));
  }
  return *this;
}

MeshBuilder& MeshBuilder::tube(const Vec3& base, float outer, float inner, float height,
                               int sides) {
  sides = std::max(sides, 3);
  const float step = 360.0f / static_cast<float>(sides);
  // Each side adds four quads of its own, 16 vertices. With an inner radius of 0 the inner wall's
  // corners coincide, and `face` leaves that wall out.
  for (int i = 0; i < sides; ++i) {
    float a0 = step * static_cast<float>(i), a1 = a0 + step;
    float am = (a0 + a1) * 0.5f;
    Vec3 wallMid = around(base, (outer + inner) * 0.5f, am, height * 0.5f);
    const std::array<Vec3, 4> out = {around(base, outer, a0), around(base, outer, a1),
                                     around(base, outer, a1, height),
                                     around(base, outer, a0, height)};
    face(out, wallMid);
    const std::array<Vec3, 4> in = {around(base, inner, a0), around(base, inner, a1),
                                    around(base, inner, a1, height),
                                    around(base, inner, a0, height)};
    face(in, wallMid);
    const std::array<Vec3, 4> top = {
        around(base, inner, a0, height), around(base, outer, a0, height),
        around(base, outer, a1, height), around(base, inner, a1, height)};
    face(top, wallMid);
    const std::array<Vec3, 4> bottom = {around(base, inner, a0), around(base, outer, a0),
                                        around(base, outer, a1), around(base, inner, a1)};
    face(bottom, wallMid);
  }
  return *this;
}

MeshBuilder& MeshBuilder::sphere(const Vec3& center, const Vec3& radii, int rings, int segments) {
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  auto P = [&](int ring, int seg) {
    float lat = 180.0f * static_cast<float>(ring) / static_cast<float>(rings);  // from the top
    float lon = 360.0f * static_cast<float>(seg) / static_cast<float>(segments);
    float s = std::sin(lat * kDegToRad), c = std::cos(lat * kDegToRad);
    return center + Vec3(radii.x * s * std::sin(lon * kDegToRad), radii.y * c,
                         radii.z * s * std::cos(lon * kDegToRad));
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      Vec3 a = P(r, s), b = P(r, s + 1), c = P(r + 1, s + 1), d = P(r + 1, s);
      // Two corners meet at a pole: a and b at the top, c and d at the bottom. So 4 rings of 6
      // segments give 12 triangles at the poles and 12 quads between, 36 triangles in all.
      if (r == 0) {
        const std::array<Vec3, 3> t = {a, c, d};
        face(t, center);
      } else if (r == rings - 1) {
        const std::array<Vec3, 3> t = {a, b, d};
        face(t, center);
      } else {
        const std::array<Vec3, 4> q = {a, b, c, d};
        face(q, center);
      }
    }
  return *this;
}

MeshBuilder& MeshBuilder::ring(const Vec3& center, float inner, float outer, float from,
                               float sweep, int segments) {
  segments = std::max(segments, 1);
  if (std::fabs(sweep) < 1e-4f) return *this;
  Vec3 below = center - Vec3(0, 1, 0);
  for (int i = 0; i < segments; ++i) {
    // Angles come from the index, so one segment's end is exactly the next one's start and no gap
    // opens. From 30 with a sweep of 90 in 3 segments, the edges fall at 30, 60, 90 and 120.
    float a0 = from + sweep * static_cast<float>(i) / static_cast<float>(segments);
    float a1 = from + sweep * static_cast<float>(i + 1) / static_cast<float>(segments);
    if (inner <= 1e-6f) {
      const std::array<Vec3, 3> t = {center, around(center, outer, a0), around(center, outer, a1)};
      face(t, below);
    } else {
      const std::array<Vec3, 4> q = {around(center, inner, a0), around(center, outer, a0),
                                     around(center, outer, a1), around(center, inner, a1)};
      face(q, below);
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
  const std::array<Vec3, 4> q = {a, b, c, d};
  face(q);
  return *this;
}

MeshBuilder& MeshBuilder::panel(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
  quad(a, b, c, d);
  return quad(d, c, b, a);
}

MeshBuilder& MeshBuilder::triangle(const Vec3& a, const Vec3& b, const Vec3& c) {
  const std::array<Vec3, 3> t = {a, b, c};
  face(t);
  return *this;
}

MeshBuilder& MeshBuilder::prism(std::span<const Vec2> outline, float z0, float z1) {
  if (outline.size() < 3) return *this;
  Vec2 mid(0.0f);
  for (auto& p : outline) mid += p;
  mid /= static_cast<float>(outline.size());
  Vec3 inside(mid.x, mid.y, (z0 + z1) * 0.5f);
  std::vector<Vec3> cap;
  for (auto& p : outline) cap.emplace_back(p.x, p.y, z0);
  face(cap, inside);
  cap.clear();
  for (auto& p : outline) cap.emplace_back(p.x, p.y, z1);
  face(cap, inside);
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vec2& a = outline[i];
    // The modulo closes the outline: with 5 corners, the last wall joins corner 4 to corner 0.
    const Vec2& b = outline[(i + 1) % outline.size()];
    const std::array<Vec3, 4> q = {Vec3(a, z0), Vec3(b, z0), Vec3(b, z1), Vec3(a, z1)};
    face(q, inside);
  }
  return *this;
}

MeshBuilder& MeshBuilder::shapes(std::span<const Shape> list) {
  for (const Shape& s : list) {
    // Parts follow the table's order: slots 0, 1, 0 give three parts, while neighbours in one slot
    // share a part.
    if (s.slot != Shape::kSameSlot) slot(s.slot);
    if (s.rgb != Shape::kSameColour) color(hex(s.rgb));
    const Vec3 at(s.number(0), s.number(1), s.number(2));
    const Vec3 size(s.number(3), s.number(4), s.number(5));
    switch (s.kind) {
      case Shape::Box:
        box(at, size);
        break;
      case Shape::Cylinder:
        cylinder(at, size.x, size.y, size.z, s.sides, (s.more & 1) != 0, (s.more & 2) != 0);
        break;
      case Shape::Sphere:
        sphere(at, size, s.sides, s.more);
        break;
      case Shape::Tube:
        tube(at, size.x, size.y, size.z, s.sides);
        break;
      case Shape::Ring:
        // The last two numbers are angles, which `number` returns undivided: 90 stays 90, whereas
        // a stored radius of 250 becomes 0.25.
        ring(at, size.x, size.y, s.number(5), s.number(6), s.sides);
        break;
    }
  }
  return *this;
}

Mesh MeshBuilder::finish() {
  Mesh out = std::move(mesh_);
  // Only the geometry starts over: colour, slot and placement carry on into the next mesh, and the
  // flag makes its first face open a part.
  mesh_ = Mesh{};
  newPart_ = true;
  if (!out.vertices.empty()) {
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (auto& v : out.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    out.bounds.center = (lo + hi) * 0.5f;
    out.bounds.size = hi - lo;
    // Half the box's diagonal: a size of (2, 3, 6) gives 7 / 2 = 3.5.
    out.radius = glm::length(out.bounds.size) * 0.5f;
  }
  // Parts left empty by a slot change with no shape after it are dropped.
  std::erase_if(out.parts, [](const MeshPart& p) { return p.indexCount == 0; });
  return out;
}

}  // namespace soak
