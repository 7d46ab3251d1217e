// The renderer keeps the GL state it set from one frame to the next: a frame drawn after
// others must come out exactly as a fresh renderer draws it. Drawn by Mesa under a virtual
// screen; without a display the test runs itself again under xvfb-run.

#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/DesktopWindow.h"
#include "render/DrawList.h"
#include "render/FontAtlasData.h"
#include "render/GlRenderer.h"

namespace soak {
namespace {

// Renders three small draw lists twice: first each with a brand-new GlRenderer, whose pixels
// become the reference, then through one long-lived renderer that takes them in a mixed order and
// must reproduce each reference. An offscreen framebuffer, bound when it is constructed, receives
// the drawing and is read back after each frame. Its side is 64 pixels, so a list's width and
// height must not exceed that. The window has to exist before any GL call, since it brings the
// context. Without a display, the test case starts its own executable again with an environment
// variable that marks the child.
constexpr int kTargetSize = 64;

/// A colour and depth target the pictures are drawn into and read back from.
class FramesTarget {
 public:
  FramesTarget() {
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kTargetSize, kTargetSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // The default minifying filter expects mipmaps, and this texture has just its base level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, kTargetSize, kTargetSize);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // Kept for the caller to assert on, because gtest's fatal assertions cannot be used in a
    // constructor.
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  ~FramesTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &color_);
  }
  // A copy would delete the same GL names a second time.
  FramesTarget(const FramesTarget&) = delete;
  FramesTarget& operator=(const FramesTarget&) = delete;

  bool complete() const { return complete_; }
  std::vector<unsigned char> read(int w, int h) const {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads from the lower left corner, bottom row first. With four bytes a pixel and no row
    // padding, a 64 by 48 list fills 12288 bytes.
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }

 private:
  GLuint color_ = 0, depth_ = 0, fbo_ = 0;
  bool complete_ = false;
};

// Texture coordinates of the middle of a square atlas cell. A cell at x 10 with size 4 gives 12 /
// kWidth, away from the cell's edges, where filtering could mix in its neighbours.
Vec2 atlasCentre(float x, float y, float size) {
  return {(x + size * 0.5f) / static_cast<float>(atlas::kWidth),
          (y + size * 0.5f) / static_cast<float>(atlas::kHeight)};
}

// A square centred on the z axis. Its corners run counter-clockwise as seen from positive z, where
// the cameras of these lists stand; both triangles index from the base that reserve returned.
void solidQuad(Geometry<SolidVertex>& g, float half, float z, std::uint32_t rgba) {
  const std::uint16_t b = g.reserve(4);
  for (auto [x, y] : {std::pair{-half, -half}, std::pair{half, -half}, std::pair{half, half},
                      std::pair{-half, half}})
    g.vertex({x, y, z, rgba, 1e6f});
  g.triangle(b, b + 1, b + 2);
  g.triangle(b, b + 2, b + 3);
}

// A band one unit high between x0 and x1. All four corners share one texture coordinate, so the
// colour comes from rgba alone and not from a pattern in the atlas.
void seeThroughQuad(Geometry<WorldVertex>& g, float x0, float x1, float z, std::uint32_t rgba) {
  const Vec2 uv =
      atlasCentre(atlas::kShapes.solidX, atlas::kShapes.solidY, atlas::kShapes.solidSize);
  const std::uint16_t b = g.reserve(4);
  for (auto [x, y] :
       {std::pair{x0, -0.5f}, std::pair{x1, -0.5f}, std::pair{x1, 0.5f}, std::pair{x0, 0.5f}})
    g.vertex({x, y, z, uv.x, uv.y, rgba, 1e6f, 0.05f, 0.0f});
  g.triangle(b, b + 1, b + 2);
  g.triangle(b, b + 2, b + 3);
}

// A disc with an outline in the corner, so the canvas's blending and outline colour show.
void disc(Geometry<UiVertex>& g, float x, float y, float size, std::uint32_t rgba) {
  const auto& s = atlas::kShapes;
  const float u0 = s.discX / static_cast<float>(atlas::kWidth);
  const float v0 = s.discY / static_cast<float>(atlas::kHeight);
  const float u1 = (s.discX + s.discSize) / static_cast<float>(atlas::kWidth);
  const float v1 = (s.discY + s.discSize) / static_cast<float>(atlas::kHeight);
  const std::uint16_t b = g.reserve(4);
  // The v coordinate runs against y: the corners at y take v1 and those at y + size take v0.
  g.vertex({x, y, u0, v1, rgba, 0.05f, 0.1f});
  g.vertex({x + size, y, u1, v1, rgba, 0.05f, 0.1f});
  g.vertex({x + size, y + size, u1, v0, rgba, 0.05f, 0.1f});
  g.vertex({x, y + size, u0, v0, rgba, 0.05f, 0.1f});
  g.triangle(b, b + 1, b + 2);
  g.triangle(b, b + 2, b + 3);
}

// Width and height must be set before this call, because the aspect ratio comes from them: 64 by
// 48 gives 1.33. The eye must not lie straight above or below the origin, where the up vector
// would be parallel to the view.
void look(DrawList& list, Vec3 eye, Vec2 shake) {
  list.hasCamera = true;
  list.cameraPosition = eye;
  list.viewProjection =
      glm::perspective(glm::radians(60.0f),
                       static_cast<float>(list.width) / static_cast<float>(list.height), 0.1f,
                       100.0f) *
      glm::lookAt(eye, Vec3(0, 0, 0), Vec3(0, 1, 0));
  list.shake = shake;
}

// A red square in front of a larger green one, a see-through band over both, a disc on top.
DrawList world(int w, int h, Vec3 eye, Vec2 shake, Color clear) {
  DrawList list;
  list.width = w;
  list.height = h;
  list.clear = clear;
  look(list, eye, shake);
  solidQuad(list.opaque, 0.6f, 0.0f, 0xff2020e0u);
  solidQuad(list.opaque, 1.2f, -1.0f, 0xff20e020u);  // behind: hidden where they overlap
  seeThroughQuad(list.transparent, -1.5f, 0.2f, 0.5f, 0x80ff8020u);
  disc(list.ui, 4, 4, 20, 0xc0ffffffu);
  return list;
}

// Only the canvas, smaller and shaken, as the loading scene draws.
DrawList canvasOnly() {
  DrawList list;
  list.width = 40;
  list.height = 30;
  list.clear = {0.9f, 0.8f, 0.2f, 1};
  list.shake = {3, -2};
  disc(list.ui, 10, 5, 16, 0xff4080ffu);
  // Overlaps the first disc from x 18 to 26 and y 9 to 21 at half alpha, so the order and blending
  // of canvas shapes affect the picture.
  disc(list.ui, 18, 9, 16, 0x80ff4020u);
  return list;
}

// Counts pixels whose red, green or blue differ; alpha is ignored. Buffers of different sizes give
// -1, which also fails a comparison with 0.
int differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (std::size_t i = 0; i < a.size(); i += 4)
    n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
  return n;
}

int colours(const std::vector<unsigned char>& pixels) {
  std::set<std::uint32_t> seen;
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
    seen.insert(pixels[i] | pixels[i + 1] << 8 | pixels[i + 2] << 16);
  return static_cast<int>(seen.size());
}

// Returns void because the fatal assertions and the skip inside it leave the function with a plain
// return.
void drawFramesInOrder() {
  std::unique_ptr<DesktopWindow> window;
  try {
    window = std::make_unique<DesktopWindow>(64, 64, "soakaway frames test", false);
  } catch (const std::runtime_error& e) {
    // In the child a missing window must fail: a skipped test exits with 0, which the parent would
    // take for a pass.
    if (std::getenv("SOAK_GL_FRAMES_CHILD")) FAIL() << e.what();
    GTEST_SKIP() << "no OpenGL ES window here: " << e.what();
  }
  // Declared after the window so that it is destroyed first, while the GL context its deletes need
  // still exists.
  FramesTarget target;
  ASSERT_TRUE(target.complete());

  const std::vector<DrawList> lists = [] {
    std::vector<DrawList> l;
    l.push_back(world(64, 48, {0, 0.5f, 5}, {0, 0}, {0.5f, 0.8f, 1, 1}));
    l.push_back(canvasOnly());
    l.push_back(world(48, 64, {1.5f, -0.5f, 4}, {2, 1}, {0.2f, 0.3f, 0.4f, 1}));
    return l;
  }();
  std::vector<std::vector<unsigned char>> fresh;
  for (const DrawList& list : lists) {
    GlRenderer gl;
    gl.draw(list);
    fresh.push_back(target.read(list.width, list.height));
    // Guards the reference itself, since two blank pictures would match each other. A world list
    // should show at least its background, both squares, the band and the disc.
    EXPECT_GE(colours(fresh.back()), list.hasCamera ? 5 : 3) << "a picture with its parts";
  }

  // The same renderer through frames that change size, clear colour, camera, shake and
  // which passes draw, each frame again after itself.
  GlRenderer gl;
  // These ten entries make nine steps, which cover every ordered pair of the three lists once,
  // repeats included: 0-0, 0-1, 1-2, 2-0, 0-2, 2-2, 2-1, 1-1, 1-0. Keep that when adding a list.
  for (std::size_t i : {0, 0, 1, 2, 0, 2, 2, 1, 1, 0}) {
    gl.draw(lists[i]);
    EXPECT_EQ(differingPixels(target.read(lists[i].width, lists[i].height), fresh[i]), 0)
        << "list " << i;
  }
  // The order ends on list 0, which fills three geometries: opaque, transparent and canvas. Its
  // two opaque squares must therefore go out in one call.
  EXPECT_EQ(gl.lastDrawCalls(), 3);
}

TEST(GlRendererFramesTest, AFrameAfterOthersIsDrawnAsAFreshRendererDrawsIt) {
  if (std::getenv("DISPLAY") || std::getenv("SOAK_GL_FRAMES_CHILD")) {
    drawFramesInOrder();
    return;
  }
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "no display and no xvfb-run (Debian's xvfb): no screen to draw on";
  // readlink adds no terminating zero; the cleared buffer and the byte held back supply it.
  char self[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  const std::string cmd =
      "SOAK_GL_FRAMES_CHILD=1 ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 640x480x24' "
      "'" +
      std::string(self) + "' --gtest_filter=GlRendererFramesTest.*";
  // The result is a wait status, not an exit code, hence the macros below. The variable set in the
  // command makes the child draw directly instead of starting another child.
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
}

}  // namespace
}  // namespace soak
