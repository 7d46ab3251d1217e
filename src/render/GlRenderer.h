#pragma once
// Draws a draw list with OpenGL ES 2.0 (WebGL 1 in a browser): a plain shader
// for the world's opaque surfaces (no texture, no blending), one for its
// see-through ones, one for the canvas, the atlas as the only texture, and one
// draw call per chunk. Needs a current context for every call, construction included.
//
// The renderer remembers the GL state it has set and sets again only what a frame changes:
// it must be the only code changing that state in its context (the front ends and the shot
// command only bind their framebuffer before it is made and read pixels after it drew).

#include <cstddef>
#include <cstdint>
#include <string>

#include "render/DrawList.h"

namespace soak {

/// The GPU side of drawing. Create it once a context is current.
class GlRenderer {
 public:
  /// Asks the driver to compile and link the shaders, and uploads the atlas.
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// Waits for the shaders and reads what frames set in them; throws std::runtime_error with
  /// the driver's message when a shader did not compile or link. The first `draw` calls it if
  /// nothing did before: calling it once the game has loaded leaves the driver that long to
  /// compile them.
  void finishStart();

  /// Draws `list` into the bound framebuffer of `list.width` x `list.height` pixels.
  void draw(const DrawList& list);

  /// Draw calls made by the last `draw`.
  int lastDrawCalls() const { return drawCalls_; }

 private:
  /// A uniform's last value: sent again only when a frame's value differs.
  template <class T>
  struct Kept {
    int location = -1;
    bool known = false;
    T value{};
    /// True when `v` has to be sent (and takes it as the kept value).
    bool differs(const T& v) {
      if (known && value == v) return false;
      known = true;
      value = v;
      return true;
    }
  };
  /// A program's per-frame uniforms.
  struct Uniforms {
    Kept<Mat4> viewProjection;
    Kept<Vec2> shake;
    Kept<Vec3> camera;
    Kept<Vec3> fog;
    Kept<Vec2> screen;
  };
  /// Where one attribute reads from in the vertex buffer.
  struct Pointer {
    int size = 0;
    std::uint32_t type = 0;
    bool normalized = false;
    int stride = 0;
    std::size_t offset = 0;
    bool operator==(const Pointer&) const = default;
  };

  void drawWorld(const DrawList& list);
  void drawUi(const DrawList& list);
  void useProgram(std::uint32_t program);
  void setBlend(bool on);
  void setDepthTest(bool on);
  void setDepthWrite(bool on);
  /// Enables the attribute arrays in `mask` (bit per slot); others stay as they are.
  void enableArrays(unsigned mask);
  void point(unsigned slot, int size, std::uint32_t type, bool normalized, int stride,
             std::size_t offset);

  Uniforms world_, opaque_, ui_;
  std::uint32_t worldProgram_ = 0;
  std::uint32_t opaqueProgram_ = 0;
  std::uint32_t uiProgram_ = 0;
  std::uint32_t atlas_ = 0;
  std::uint32_t vertexBuffer_ = 0;
  std::uint32_t indexBuffer_ = 0;
  int drawCalls_ = 0;
  bool started_ = false;  // finishStart has succeeded

  // The state as last set.
  int viewportWidth_ = -1, viewportHeight_ = -1;
  bool clearKnown_ = false;
  Color clear_{0, 0, 0, 0};
  std::uint32_t program_ = 0;
  bool blend_ = false, depthTest_ = false, depthWrite_ = true;
  unsigned arrays_ = 0;
  Pointer pointers_[4];  // size 0: not pointed yet
};

}  // namespace soak
