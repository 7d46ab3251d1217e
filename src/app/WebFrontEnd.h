#pragma once
// The game in a browser: the canvas's WebGL context, the app with its progress
// store in local storage, sound, the page's pointer and keyboard, pausing while
// the page is hidden, and the ad and rating cards.
// Built for the web only; the page calls in through the functions of WebMain.

#include <emscripten/html5_webgl.h>

#include <memory>
#include <string>

#include "app/App.h"
#include "app/CardsAdNetwork.h"
#include "app/CardsOverlay.h"
#include "app/SaveNotice.h"
#include "app/WebPixelScale.h"
#include "app/WebPointer.h"
#include "app/WebScreen.h"
#include "render/FrameBuilder.h"
#include "render/GlRenderer.h"

namespace soak {

class CardsReviewFlow;

/// Everything the game needs in a page, from the first scene to every frame after.
class WebFrontEnd {
 public:
  WebFrontEnd();
  ~WebFrontEnd();
  WebFrontEnd(const WebFrontEnd&) = delete;
  WebFrontEnd& operator=(const WebFrontEnd&) = delete;

  /// Opens the context, the app, the store and the sound, and starts the first scene.
  Status start();

  /// One animation frame at `now` seconds: steps the game at its target rate and draws.
  void animationFrame(double now);
  /// Whether the game has stopped for good (a frame failed).
  bool failed() const { return failed_; }

  /// A page pointer went down (0), moved (1) or lifted (2), in CSS pixels from the top left.
  void pointer(int kind, int id, double x, double y);
  /// The page was hidden (true) or shown again.
  void setHidden(bool hidden);
  /// Text typed into the field being edited.
  void type(const std::string& text);
  /// A key that edits: 1 deletes back, 2 ends the edit.
  void key(int which);

#ifdef SOAK_PAGE_HOOK
  /// Runs one driver `get` line; returns its JSON, or the reason it failed (`ok` false).
  std::string query(const std::string& line, bool& ok);
  /// The front end's state as JSON: frames, screen, safe area, pause, store, scene.
  std::string info();
#endif

 private:
  /// The progress store's backend: the browser's local storage, else memory.
  std::unique_ptr<StoreBackend> openStore();
  void measure();
  void drainLog();
  void updateEditing();

  std::unique_ptr<App> app_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  std::unique_ptr<GlRenderer> gl_;
  FrameBuilder builder_;
  std::unique_ptr<CardsAdNetwork> network_;
  std::unique_ptr<CardsOverlay> cards_;
  CardsReviewFlow* reviewCard_ = nullptr;
  WebPointer pointer_;
  WebScreen screen_;
#ifdef SOAK_PAGE_HOOK
  // The browser test measures in device pixels, on a software renderer whose long
  // frames would otherwise shrink the canvas under it.
  WebPixelScale pixels_{8, false};
#else
  WebPixelScale pixels_;
#endif
  std::string storeKind_;
  SaveNotice saveNotice_;
  int pageChanges_ = -1;
  bool pressOnCard_ = false;
  Vec2 lastPointer_{0, 0};
  bool hidden_ = false;
  bool editing_ = false;
  bool failed_ = false;
  double lastStep_ = -1;
  double now_ = 0;
  long long frames_ = 0;
};

}  // namespace soak
