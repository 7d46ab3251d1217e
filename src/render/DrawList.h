#pragma once
// What one frame draws, built without a graphics context: vertices ready for
// the GPU in a few large batches, and the camera and clear colour. A batch is
// cut into chunks of at most 65536 vertices so that 16-bit indices reach them;
// each chunk is one draw call.

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/core/MathTypes.h"

namespace soak {

/// A vertex of the 3D passes, already in world space, lit and fogged.
struct WorldVertex {
  float x, y, z;       ///< world position
  float u, v;          ///< atlas coordinates (the solid block for plain surfaces)
  std::uint32_t rgba;  ///< colour, 8 bits per channel, red in the lowest byte
  float clipY;         ///< fragments above this world height are not drawn
  float softness;      ///< half-width of the edge blur, in distance-field units
  float outline;       ///< width of a dark outline in distance-field units (0 for none)
};

/// A vertex of the opaque 3D pass: a plain lit colour, so no atlas place or edge.
struct SolidVertex {
  float x, y, z;       ///< world position
  std::uint32_t rgba;  ///< colour, 8 bits per channel, red in the lowest byte
  float clipY;         ///< fragments above this world height are not drawn
};

/// A vertex of the canvas pass, in screen pixels from the bottom left.
struct UiVertex {
  float x, y;          ///< screen position
  float u, v;          ///< atlas coordinates
  std::uint32_t rgba;  ///< colour, red in the lowest byte
  float softness;      ///< half-width of the edge blur, in distance-field units
  float outline;       ///< width of a dark outline in distance-field units (0 for none)
};

/// A run of vertices and indices drawn with one call.
struct DrawChunk {
  std::uint32_t firstVertex = 0;  ///< where the chunk's vertices start
  std::uint32_t vertexCount = 0;  ///< how many vertices it has
  std::uint32_t firstIndex = 0;   ///< where its indices start
  std::uint32_t indexCount = 0;   ///< how many indices (indices count from its first vertex)
};

/// Leaves the new elements of a plain type unset: a batch's vertices and indices are written
/// right after room is made for them, so setting them first is work thrown away.
template <class T>
struct Unset : std::allocator<T> {
  Unset() = default;
  template <class U>
  Unset(const Unset<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
};

/// One batch: vertices and triangles in draw order, cut into chunks.
template <class V>
class Geometry {
 public:
  /// Empties the batch, keeping its memory.
  void clear() {
    vertices.clear();
    indices.clear();
    chunks.clear();
  }
  /// Makes room for `vertexCount` more vertices in the current chunk (starting a new
  /// chunk when they would not fit) and returns the index of the first of them within it.
  std::uint16_t reserve(std::size_t vertexCount) {
    if (chunks.empty() || chunks.back().vertexCount + vertexCount > 65536) {
      DrawChunk c;
      c.firstVertex = static_cast<std::uint32_t>(vertices.size());
      c.firstIndex = static_cast<std::uint32_t>(indices.size());
      chunks.push_back(c);
    }
    std::uint32_t base = chunks.back().vertexCount;
    chunks.back().vertexCount += static_cast<std::uint32_t>(vertexCount);
    return static_cast<std::uint16_t>(base);
  }
  /// Adds a vertex (after `reserve`).
  void vertex(const V& v) { vertices.push_back(v); }
  /// Adds `count` vertices (after `reserve`) and returns the first of them, to be filled in.
  V* extend(std::size_t count) {
    const std::size_t at = vertices.size();
    vertices.resize(at + count);
    return vertices.data() + at;
  }
  /// Adds `count` chunk-local indices, whole triangles, and returns the first of them, to be
  /// filled in.
  std::uint16_t* extendIndices(std::size_t count) {
    const std::size_t at = indices.size();
    indices.resize(at + count);
    chunks.back().indexCount += static_cast<std::uint32_t>(count);
    return indices.data() + at;
  }
  /// Adds a triangle of chunk-local indices.
  void triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
    chunks.back().indexCount += 3;
  }
  /// True when nothing is to be drawn.
  bool empty() const { return indices.empty(); }

  std::vector<V, Unset<V>> vertices;                         ///< every vertex, chunk after chunk
  std::vector<std::uint16_t, Unset<std::uint16_t>> indices;  ///< triangles, chunk after chunk
  std::vector<DrawChunk> chunks;                             ///< the draw calls
};

/// Everything one frame draws.
struct DrawList {
  int width = 0;                  ///< the picture's width in pixels
  int height = 0;                 ///< the picture's height in pixels
  Color clear{0.5f, 0.8f, 1, 1};  ///< the colour behind everything
  bool hasCamera = false;         ///< false when the scene has no main camera: only the canvas
  Mat4 viewProjection{1.0f};      ///< world to clip space
  Vec3 cameraPosition{0, 0, 0};   ///< where the camera stands
  Vec2 shake{0, 0};               ///< a screen offset in pixels (the vibration shake)

  Geometry<SolidVertex> opaque;       ///< drawn first, with depth writes
  Geometry<WorldVertex> transparent;  ///< then blended, back to front
  Geometry<UiVertex> ui;              ///< then the canvas, in order, over everything

  /// Objects drawn this frame, for tests and benchmarks.
  int instances = 0;
  /// Objects left out because they were outside the view.
  int culled = 0;

  /// Empties every batch, keeping memory.
  void clearAll() {
    opaque.clear();
    transparent.clear();
    ui.clear();
    hasCamera = false;
    instances = 0;
    culled = 0;
    shake = {0, 0};
  }
  /// Draw calls the list needs.
  std::size_t drawCalls() const {
    return opaque.chunks.size() + transparent.chunks.size() + ui.chunks.size();
  }
};

/// Packs a colour (clamped to 0..1) as four bytes, red first in memory.
inline std::uint32_t packColor(float r, float g, float b, float a) {
  auto byte = [](float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<std::uint32_t>(v * 255.0f + 0.5f);
  };
  return byte(r) | (byte(g) << 8) | (byte(b) << 16) | (byte(a) << 24);
}
/// Packs a colour.
inline std::uint32_t packColor(const Color& c) {
  return packColor(c.r, c.g, c.b, c.a);
}

}  // namespace soak
