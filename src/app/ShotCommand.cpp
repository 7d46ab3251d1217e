/*
 * Turns command-line options into one PNG of a game scene. The options are checked first, then the
 * app is started, its scene loaded and the script, if there is one, run against it, all before a
 * window or GL context is made. A draw hook then refills one draw list as frames are stepped, and
 * only the last contents of that list, with the cards painted in, reach the GPU. The pixels are
 * read back from the offscreen target that stays bound throughout. Locals are declared so that
 * what depends on something is destroyed before it.
 */
#include "app/ShotCommand.h"

#include <GLES2/gl2.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "app/App.h"
#include "app/CardsOverlay.h"
#include "app/DesktopWindow.h"
#include "platform/sdk/SimulatedAdMediation.h"
#include "render/FrameBuilder.h"
#include "render/GlRenderer.h"
#include "render/UiPainter.h"
#include "tools/Arguments.h"
#include "tools/SimDriver.h"

namespace soak {

namespace fs = std::filesystem;

namespace {

// Returns the exit status 2, so that a caller can report a bad option and leave in one statement.
int usage(const std::string& message) {
  std::cerr << "soakaway shot: " << message << "\n"
            << "usage: soakaway shot --scene NAME [--script FILE] --out FILE.png [--size WxH] "
               "[--frames N] [--dt SECONDS] [--seed N] [--data DIR] [--content DIR] "
               "[--insets T,R,B,L]\n";
  return 2;
}

/// An offscreen colour and depth target of a given size, bound while it lives.
class Offscreen {
 public:
  // Needs a current GL context. The framebuffer is left bound on return, which is what sends the
  // later draw and glReadPixels here and not to the window.
  Offscreen(int w, int h) {
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, w, h);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw std::runtime_error("the offscreen picture cannot be drawn into");
  }
  ~Offscreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &color_);
  }
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

 private:
  GLuint color_ = 0, depth_ = 0, fbo_ = 0;
};

}  // namespace

// Returns 0 once the picture is written, 1 when the PNG cannot be written, 2 for bad options or a
// failed start, and otherwise the script driver's own non-zero status.
int shotMain(const std::vector<std::string>& args) {
  AppOptions options;
  options.screenWidth = 540;
  options.screenHeight = 960;
  std::string scene, script, outFile, insets;
  int frames = 3;
  float dt = 1.0f / 60.0f;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Every option takes a value, so a last argument standing alone is refused before its name is
    // looked at: a final "--frames" gives "--frames needs a value".
    if (i + 1 >= args.size())
      return usage(a.starts_with("--") ? a + " needs a value" : "unexpected " + a);
    const std::string& v = args[++i];
    if (a == "--scene") {
      scene = v;
    } else if (a == "--script") {
      script = v;
    } else if (a == "--out") {
      outFile = v;
    } else if (a == "--data") {
      options.dataDir = v;
    } else if (a == "--content") {
      options.contentDir = v;
    } else if (a == "--seed") {
      if (!tools::parseInt(v, options.seed)) return usage("--seed needs an integer");
    } else if (a == "--frames") {
      if (!tools::parseInt(v, frames) || frames < 1)
        return usage("--frames needs a count of 1 or more");
    } else if (a == "--dt") {
      // Written as !(dt > 0) so that a NaN is refused along with zero and negative steps.
      if (!tools::parseFloat(v, dt) || !(dt > 0)) return usage("--dt needs a positive number");
    } else if (a == "--size") {
      if (!tools::parseSize(v, options.screenWidth, options.screenHeight) ||
          options.screenWidth > 4096 || options.screenHeight > 4096)
        return usage("--size needs WIDTHxHEIGHT (at most 4096 each)");
    } else if (a == "--insets") {
      insets = v;
    } else {
      return usage("unknown option " + a);
    }
  }
  if (scene.empty()) return usage("--scene is required");
  if (outFile.empty()) return usage("--out is required");
  Rect safeArea{0, 0, static_cast<float>(options.screenWidth),
                static_cast<float>(options.screenHeight)};
  // Parsed after the loop because the insets are checked against the final size, so --insets may
  // come before --size.
  if (!insets.empty() &&
      !tools::parseInsets(insets, options.screenWidth, options.screenHeight, safeArea))
    return usage(
        "--insets needs TOP,RIGHT,BOTTOM,LEFT in whole pixels that leave part of the "
        "picture");

  // Shots never touch the player's progress: a scratch data folder unless told.
  std::optional<tools::TempDir> scratch;
  // The scratch folder is declared before the app, so it outlives the app that uses it.
  if (options.dataDir.empty()) {
    scratch.emplace("soakaway-shot-");
    options.dataDir = scratch->path();
  }
  App app(options);
  if (Status s = app.init(); !s) {
    std::cerr << "error: " << s.message << "\n";
    return 2;
  }
  // A notched phone: the panels' fitters read the safe area when they are made.
  app.world().screen().safeArea = safeArea;
  if (Status s = app.load(scene); !s) {
    std::cerr << "error: " << s.message << "\n";
    return 2;
  }
  if (!script.empty()) {
    std::ifstream in(script);
    if (!in) {
      std::cerr << "error: cannot read script " << script << "\n";
      return 2;
    }
    tools::SimDriver driver(app, std::cout, std::cerr, dt);
    if (int rc = driver.run(in); rc != 0) return rc;
  }

  // The window stays hidden: the picture is drawn offscreen at the size asked for.
  DesktopWindow window(64, 64, "soakaway shot", false);
  // Made after the window, whose context it needs, and so destroyed before it.
  Offscreen target(options.screenWidth, options.screenHeight);
  GlRenderer gl;
  gl.finishStart();
  FrameBuilder builder;
  // Null when the ads are not the simulated kind; the overlay is then made without them.
  auto* ads = dynamic_cast<SimulatedAdMediation*>(app.sdks().ads.get());
  CardsOverlay cards(ads, nullptr);
  bool drawn = false;
  // The hook holds references to builder and drawn, which are destroyed before app, so it is
  // cleared after the loop.
  app.world().setDrawHook([&](World& w) {
    builder.build(w, w.time().realTime);
    drawn = true;
  });
  // With the defaults, 3 frames of 1/60 s move the game on by 0.05 s.
  for (int i = 0; i < frames; ++i) {
    app.frame(dt);
    cards.update(dt);
  }
  app.world().setDrawHook(nullptr);
  // If no frame called the hook, the list is built here, so there is still a picture to draw.
  if (!drawn) builder.build(app.world(), app.world().time().realTime);
  DrawList& list = builder.list();
  UiPainter overlay(list.ui);
  cards.draw(overlay, list.width, list.height, app.world().time().realTime,
             app.world().screen().safeArea);
  gl.draw(list);

  const int w = options.screenWidth, h = options.screenHeight;
  // Four bytes a pixel: 540x960 takes 2,073,600 bytes.
  std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // Alpha is every fourth byte (3, 7, 11 and so on). Whatever blending left there is overwritten,
  // or the PNG could show see-through patches.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  // GL rows run bottom up; the file's run top down.
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(outFile.c_str(), w, h, 4, pixels.data(), w * 4)) {
    std::cerr << "error: cannot write " << outFile << "\n";
    return 1;
  }
  std::cout << "{\"shot\":\"" << outFile << "\",\"scene\":\""
            << app.world().scenes().activeSceneName() << "\",\"drawCalls\":" << gl.lastDrawCalls()
            << ",\"instances\":" << list.instances << "}\n";
  return 0;
}

}  // namespace soak
