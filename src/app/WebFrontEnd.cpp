#include "app/WebFrontEnd.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#ifdef SOAK_PAGE_HOOK
#include <nlohmann/json.hpp>
#include <sstream>
#endif

#include "app/CardsReviewFlow.h"
#include "app/DesktopSynth.h"
#include "app/SaveNotice.h"
#include "app/WebPage.h"
#include "app/WebSound.h"
#include "app/WebVibration.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ContentPack.h"
#include "platform/core/Log.h"
#include "platform/core/TextFile.h"
#include "platform/sdk/SimulatedAdMediation.h"
#include "platform/store/LocalStorageBackend.h"
#include "platform/store/MemoryStoreBackend.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiSystem.h"
#include "render/UiPainter.h"
#ifdef SOAK_PAGE_HOOK
#include "tools/SimDriver.h"
#endif

namespace soak {

namespace {

/// The text field being typed into, or null.
TextInput* editedField(World& world) {
  // A selected object without a text field, or with one that is not focused, counts as no field,
  // so typing then has nowhere to go.
  GameObject* selected = UiSystem::of(world).selected();
  TextInput* input = selected ? selected->getComponent<TextInput>() : nullptr;
  return input && input->isFocused() ? input : nullptr;
}

/// The console level of a log line: errors as errors, trouble worth knowing as warnings.
int levelOf(const std::string& line) {
  // Only the start of a line counts: the "progress store: ..." line from SaveNotice gives 1, while
  // "no error" gives 0.
  if (line.starts_with("error")) return 2;
  for (const char* p : {"warning", "progress store:", "sound:"})
    if (line.starts_with(p)) return 1;
  return 0;
}

WebPageMetrics readPage() {
  double m[11] = {};
  // The page fills the eleven values by position, so this order must stay in step with the page's
  // side.
  soak_page_measure(m);
  WebPageMetrics p;
  p.viewportWidth = m[0];
  p.viewportHeight = m[1];
  p.canvasLeft = m[2];
  p.canvasTop = m[3];
  p.canvasWidth = m[4];
  p.canvasHeight = m[5];
  p.pixelRatio = m[6];
  p.insetTop = m[7];
  p.insetRight = m[8];
  p.insetBottom = m[9];
  p.insetLeft = m[10];
  return p;
}

}  // namespace

WebFrontEnd::WebFrontEnd()
    : pointer_(WebPointer::Sink{
          [this](Vec2 p) {
            lastPointer_ = p;
            World& w = app_->world();
            pressOnCard_ = cards_ && cards_->pointerDown(p, w.screen().width, w.screen().height,
                                                         w.screen().safeArea);
            if (!pressOnCard_) w.input().pointerDown(p);
          },
          [this](Vec2 p) {
            lastPointer_ = p;
            if (!pressOnCard_) app_->world().input().pointerMove(p);
          },
          [this]() {
            World& w = app_->world();
            if (pressOnCard_) {
              cards_->pointerUp(lastPointer_, w.screen().width, w.screen().height,
                                w.screen().safeArea);
              pressOnCard_ = false;
              return;
            }
            w.input().pointerUp();
          },
      }) {}

WebFrontEnd::~WebFrontEnd() {
  // The game's objects go before the context they drew into.
  app_.reset();
  gl_.reset();
  // Emscripten gives a positive handle for a real context; zero or less means none was made.
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

Status WebFrontEnd::start() {
  soak_page_start();
  WebPageMetrics page = readPage();
  page.pixelRatio = pixels_.ratio(page.pixelRatio);
  screen_ = WebScreen::from(page);
  pointer_.setCanvas(page.canvasWidth, page.canvasHeight, screen_.width, screen_.height);

  soak_page_set_canvas_size(screen_.width, screen_.height);
  // Opaque, with depth, no stencil, no antialiasing and no extension enabled up front:
  // enabling every extension the browser offers only costs start-up time.
  context_ = soak_page_gl_context();
  if (context_ <= 0 || emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS)
    return Status::fail("this browser has no WebGL, which the game needs to draw");
  // The browser's GPU process compiles the shaders while the game loads below.
  try {
    gl_ = std::make_unique<GlRenderer>();
  } catch (const std::exception& e) {
    return Status::fail(std::string("the game cannot draw here: ") + e.what());
  }

  // The page has no file system: the content comes as one pack beside the wasm.
  std::string packed(static_cast<std::size_t>(std::max(0, soak_page_content_size())), '\0');
  soak_page_content_take(packed.data());
  ContentPack pack;
  if (std::string whyNot; !pack.open(std::move(packed), whyNot))
    return Status::fail("the game's content did not arrive whole (" + whyNot +
                        "); reload the page");
  textfile::servePack("/content", std::move(pack));

  AppOptions options;
  options.dataDir = "/data";        // nothing is written there: the page keeps no files
  options.contentDir = "/content";  // served from the pack
  options.screenWidth = screen_.width;
  options.screenHeight = screen_.height;
  app_ =
      std::make_unique<App>(options, [this](const std::filesystem::path&) { return openStore(); });
  if (Status s = app_->init(); !s) return s;
  World& world = app_->world();
  // Safe-area fitters read the safe area when their panels are made.
  world.screen().safeArea = screen_.safeArea;

  // The front end's side of the SDKs: ad cards, the rating card, the motor.
  Sdks& sdks = app_->sdks();
  auto* ads = dynamic_cast<SimulatedAdMediation*>(sdks.ads.get());
  auto review = std::make_unique<CardsReviewFlow>(std::move(sdks.review));
  reviewCard_ = review.get();
  sdks.review = std::move(review);
  sdks.vibration =
      std::make_unique<WebVibration>(std::move(sdks.vibration), [](std::span<const int> pattern) {
        soak_page_vibrate(pattern.data(), static_cast<int>(pattern.size()));
      });
  if (ads) network_ = std::make_unique<CardsAdNetwork>(*ads);
  cards_ = std::make_unique<CardsOverlay>(ads, reviewCard_);
  WebAudioPage audio;
  audio.ready = [] { return soak_page_sound_ready() != 0; };
  audio.makeBuffer = soak_page_sound_buffer;
  audio.play = [](double voice, int id, float volume, float pitch, bool loop) {
    soak_page_sound_play(voice, id, volume, pitch, loop ? 1 : 0);
  };
  audio.stop = soak_page_sound_stop;
  audio.setVolume = soak_page_sound_volume;
  audio.setMasterVolume = soak_page_sound_master;
  world.system<AudioSystem>().setOutput(std::make_unique<WebSound>(audio, synthesise));

  world.setDrawHook([this](World& w) { builder_.build(w, now_); });

  Status booted = app_->boot();
  drainLog();
  if (!booted) return booted;
  try {
    gl_->finishStart();
  } catch (const std::exception& e) {
    return Status::fail(std::string("the game cannot draw here: ") + e.what());
  }
  return booted;
}

std::unique_ptr<StoreBackend> WebFrontEnd::openStore() {
  std::string whyNot;
  if (auto storage = LocalStorageBackend::openBrowserStorage(whyNot)) {
    storeKind_ = "local storage";
    // Storage that reads but refuses writes (a full quota) still gives back the saves.
    if (!whyNot.empty()) saveNotice_.refusedFromTheStart(whyNot);
    return std::make_unique<LocalStorageBackend>(std::move(storage));
  }
  storeKind_ = "memory";
  saveNotice_.refusedFromTheStart("this browser keeps no local storage here: " + whyNot);
  return std::make_unique<MemoryStoreBackend>();
}

void WebFrontEnd::measure() {
  const int changes = soak_page_changes();
  // The page counts its own changes, so its layout is read only when the count differs.
  // animationFrame sets pageChanges_ to -1 to force a fresh reading.
  if (changes == pageChanges_) return;
  pageChanges_ = changes;
  WebPageMetrics page = readPage();
  page.pixelRatio = pixels_.ratio(page.pixelRatio);
  const WebScreen s = WebScreen::from(page);
  // Done before the early return below, because the canvas can change its size on the page while
  // its size in pixels stays the same.
  pointer_.setCanvas(page.canvasWidth, page.canvasHeight, s.width, s.height);
  // Setting a canvas's size clears it and renews its buffer, so an equal size is left alone.
  if (s == screen_) return;
  screen_ = s;
  soak_page_set_canvas_size(s.width, s.height);
  Screen& screen = app_->world().screen();
  screen.resize(s.width, s.height);
  screen.safeArea = s.safeArea;
}

void WebFrontEnd::animationFrame(double now) {
  if (failed_ || hidden_ || !app_) return;
  World& world = app_->world();
  const double period = 1.0 / std::max(1, world.time().targetFrameRate);
  if (lastStep_ < 0) lastStep_ = now - period;
  // A display faster than the game's rate gets a new picture every other refresh or so.
  if (now - lastStep_ < period - 0.004) return;
  // Frames that keep running long draw fewer pixels from then on.
  if (pixels_.frame(now - lastStep_, period)) pageChanges_ = -1;
  const double dt = std::clamp(now - lastStep_, 0.0, 0.25);
  lastStep_ = now;
  now_ = now;

  try {
    measure();
    app_->frame(static_cast<float>(dt));
    Sdks& sdks = app_->sdks();
    if (network_) {
      if (sdks.log && !sdks.log->calls().empty()) {
        network_->update(sdks.log->drain(), dt);
      } else {
        network_->update({}, dt);
      }
    }
    cards_->update(dt);

    DrawList& list = builder_.list();
    UiPainter overlay(list.ui);
    cards_->draw(overlay, list.width, list.height, now, app_->world().screen().safeArea);
    gl_->draw(list);
  } catch (const std::exception& e) {
    failed_ = true;
    drainLog();
    soak_page_fail((std::string("the game stopped: ") + e.what()).c_str());
    return;  // the page's frames end with this one (see soak_web_frame)
  }
  ++frames_;
  soak_page_frame_drawn();
  drainLog();
  updateEditing();
}

void WebFrontEnd::pointer(int kind, int id, double x, double y) {
  if (!app_ || failed_) return;
  // Kinds other than 0 and 1 lift the pointer, so a cancelled touch ends the press as well.
  switch (kind) {
    case 0:
      pointer_.down(id, x, y);
      break;
    case 1:
      pointer_.move(id, x, y);
      break;
    default:
      pointer_.up(id);
      break;
  }
}

void WebFrontEnd::setHidden(bool hidden) {
  // Pages can report the same state twice; a repeat must not pause, save or reset the clock again.
  if (!app_ || hidden == hidden_) return;
  hidden_ = hidden;
  World& world = app_->world();
  if (hidden) {
    pointer_.release();  // a finger on the screen as the page goes away never lifts
    // Pausing comes before the save below, so whatever the game stores in answer to the pause is
    // saved too.
    world.setApplicationPaused(true);
    // A hidden page may be closed without another word: keep what was written.
    if (app_->store().hasUnsavedChanges()) app_->store().save();
  } else {
    world.setApplicationPaused(false);
    lastStep_ = -1;  // the time away is not game time
    pixels_.restart();
  }
  drainLog();
}

void WebFrontEnd::type(const std::string& text) {
  if (!app_) return;
  if (TextInput* f = editedField(app_->world())) f->type(text);
}

void WebFrontEnd::key(int which) {
  if (!app_) return;
  TextInput* f = editedField(app_->world());
  if (!f) return;
  // 1 erases a character and 2 ends the edit; other values are ignored.
  if (which == 1) f->backspace();
  if (which == 2) f->endEdit();
}

void WebFrontEnd::updateEditing() {
  const bool editing = editedField(app_->world()) != nullptr;
  // The page hears of changes only, not of every frame.
  if (editing == editing_) return;
  editing_ = editing;
  soak_page_editing(editing ? 1 : 0);
}

#ifdef SOAK_PAGE_HOOK
std::string WebFrontEnd::query(const std::string& line, bool& ok) {
  ok = false;
  if (!app_) return "the game has not started";
  std::ostringstream out, err;
  tools::SimDriver driver(*app_, out, err, 1.0f / 60);
  ok = driver.runLine(line, 1);
  std::string text = ok ? out.str() : err.str();
  // The line is always run as number 1, so this prefix is fixed, and its 15 characters mean
  // nothing to a caller who sent a single line.
  if (!ok && text.starts_with("error: line 1: ")) text.erase(0, 15);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  drainLog();
  return text;
}

std::string WebFrontEnd::info() {
  nlohmann::ordered_json j;
  j["frames"] = frames_;
  j["width"] = screen_.width;
  j["height"] = screen_.height;
  j["safeArea"] = {screen_.safeArea.x, screen_.safeArea.y, screen_.safeArea.width,
                   screen_.safeArea.height};
  j["hidden"] = hidden_;
  j["failed"] = failed_;
  j["store"] = storeKind_;
  j["pointerDown"] = pointer_.isDown();
  j["editing"] = editing_;
  // Before start has made the app, the answer simply lacks these entries.
  if (app_) {
    World& w = app_->world();
    j["scene"] = w.scenes().activeSceneName();
    j["screen"] = {w.screen().width, w.screen().height};
    j["screenSafeArea"] = {w.screen().safeArea.x, w.screen().safeArea.y, w.screen().safeArea.width,
                           w.screen().safeArea.height};
    j["timeScale"] = w.time().timeScale;
  }
  if (cards_) {
    // The order must follow the values of cards_->kind(), which index this table; a new kind
    // without a name here would read past its end.
    static const char* const kinds[] = {"none", "interstitial", "rewarded", "review"};
    j["card"] = kinds[static_cast<int>(cards_->kind())];
  }
  return j.dump();
}
#endif

void WebFrontEnd::drainLog() {
  // Draining empties the log, so each line reaches the console once, whichever method drains it.
  for (const std::string& line : log::drain()) soak_page_log(levelOf(line), line.c_str());
  // Once, on the page itself: a console line is not enough for a player.
  if (app_ && saveNotice_.due(app_->store())) soak_page_notice(SaveNotice::kText);
}

}  // namespace soak
