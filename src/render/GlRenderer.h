#pragma once
// Draws a draw list with OpenGL ES 2.0 (WebGL 1 in a browser): a plain shader
// for the world's opaque surfaces (no texture, no blending), one for its
// see-through ones, one for the canvas, the atlas as the only texture, and one
// draw call per chunk. Needs a current context for every call, construction included.

#include <cstdint>
#include <string>

#include "render/DrawList.h"

namespace soak {

/// The GPU side of drawing. Create it once a context is current.
class GlRenderer {
 public:
  /// Compiles the shaders and uploads the atlas; throws std::runtime_error with the driver's
  /// message when a shader does not compile.
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// Draws `list` into the bound framebuffer of `list.width` x `list.height` pixels.
  void draw(const DrawList& list);

  /// Draw calls made by the last `draw`.
  int lastDrawCalls() const { return drawCalls_; }

 private:
  void drawWorld(const DrawList& list);
  void drawUi(const DrawList& list);

  /// Uniform locations, looked up once.
  struct Uniforms {
    int viewProjection = -1, shake = -1, camera = -1, fog = -1, screen = -1;
  };
  Uniforms world_, opaque_, ui_;
  std::uint32_t worldProgram_ = 0;
  std::uint32_t opaqueProgram_ = 0;
  std::uint32_t uiProgram_ = 0;
  std::uint32_t atlas_ = 0;
  std::uint32_t vertexBuffer_ = 0;
  std::uint32_t indexBuffer_ = 0;
  int drawCalls_ = 0;
};

}  // namespace soak
