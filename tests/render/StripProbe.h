#pragma once
// Looks at a road strip from above: which of its level faces lie over a point.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "render/Mesh.h"

namespace soak {

inline bool inTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
  auto cross = [](const Vec3& o, const Vec3& u, const Vec3& v) {
    return (u.x - o.x) * (v.z - o.z) - (u.z - o.z) * (v.x - o.x);
  };
  const float d1 = cross(p, a, b), d2 = cross(p, b, c), d3 = cross(p, c, a);
  const bool neg = d1 < -1e-6f || d2 < -1e-6f || d3 < -1e-6f;
  const bool pos = d1 > 1e-6f || d2 > 1e-6f || d3 > 1e-6f;
  return !(neg && pos);
}

/// Whether a level face of one of `slots` lies over the point `p` (seen from above), at about
/// the height `y`.
inline bool covered(const std::vector<Mesh>& chunks, const Vec3& p,
                    std::initializer_list<int> slots, float y) {
  for (const Mesh& m : chunks)
    for (const MeshPart& part : m.parts) {
      if (std::find(slots.begin(), slots.end(), part.slot) == slots.end()) continue;
      for (std::uint32_t i = 0; i < part.indexCount; i += 3) {
        const std::uint16_t* t = &m.indices[part.firstIndex + i];
        const MeshVertex& a = m.vertices[part.firstVertex + t[0]];
        if (a.normal.y < 0.99f || std::fabs(a.position.y - y) > 1e-3f) continue;
        if (inTriangle(p, a.position, m.vertices[part.firstVertex + t[1]].position,
                       m.vertices[part.firstVertex + t[2]].position))
          return true;
      }
    }
  return false;
}

}  // namespace soak
