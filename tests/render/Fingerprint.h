#pragma once
// Fingerprints of a model's shape and colours, and of drawn pictures, so that two looks
// can be told apart.

#include <sstream>
#include <string>

#include "render/DrawList.h"
#include "render/Mesh.h"

namespace soak::test {

inline std::string fingerprint(const Mesh& m) {
  std::ostringstream out;
  for (const MeshVertex& v : m.vertices)
    out << v.position.x << ',' << v.position.y << ',' << v.position.z << ',' << v.color.x << ','
        << v.color.y << ',' << v.color.z << ';';
  return out.str();
}

inline std::string fingerprint(const Geometry<UiVertex>& g) {
  std::ostringstream out;
  for (const UiVertex& v : g.vertices) out << v.x << ',' << v.y << ',' << v.rgba << ';';
  return out.str();
}

}  // namespace soak::test
