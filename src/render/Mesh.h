#pragma once
// A mesh made in code: flat-shaded triangles with a colour per vertex, in parts
// that each take the colour of one material slot of the renderer drawing it.

#include <cstdint>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/graphics/RendererComponent.h"

namespace soak {

/// One corner of a triangle, in the mesh's own space.
struct MeshVertex {
  Vec3 position{0, 0, 0};  ///< where it is
  Vec3 normal{0, 1, 0};    ///< the face's outward direction (flat shading)
  Vec4 color{1, 1, 1, 1};  ///< the designed colour, multiplied by the slot's material colour
};

/// A run of triangles drawn with one material slot.
struct MeshPart {
  int slot = 0;                   ///< the renderer's material slot that tints it
  std::uint32_t firstVertex = 0;  ///< first vertex of the part
  std::uint32_t vertexCount = 0;  ///< vertices of the part
  std::uint32_t firstIndex = 0;   ///< first index of the part
  std::uint32_t indexCount = 0;   ///< indices of the part (three per triangle)
};

/// Vertices, triangles (indices local to the part's vertices) and parts.
struct Mesh {
  std::vector<MeshVertex> vertices;  ///< every vertex, part after part
  std::vector<std::uint16_t>
      indices;                  ///< triangles; each index counts from its part's first vertex
  std::vector<MeshPart> parts;  ///< at least one when the mesh has triangles
  MeshBounds bounds;            ///< the box around every vertex
  float radius = 0;             ///< distance from the box centre to its farthest corner

  std::size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace soak
