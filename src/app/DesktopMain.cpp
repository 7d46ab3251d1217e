/*
 * Runs the game in a window: reads the options, opens the window, builds the app, puts the
 * desktop's own ad, review, vibration and sound pieces around its services, then boots it and
 * loops until the window closes. Each pass polls input, advances the game, passes its SDK calls to
 * the ad network, updates the cards and draws them over the game's picture. Bad options and a
 * failed start return 2; a normal close returns 0.
 */
#include "app/DesktopMain.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <thread>

#include "app/App.h"
#include "app/CardsAdNetwork.h"
#include "app/CardsOverlay.h"
#include "app/CardsReviewFlow.h"
#include "app/DesktopSound.h"
#include "app/DesktopVibration.h"
#include "app/DesktopWindow.h"
#include "app/SaveNotice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/sdk/SimulatedAdMediation.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiSystem.h"
#include "render/FrameBuilder.h"
#include "render/GlRenderer.h"
#include "render/UiPainter.h"
#include "tools/Arguments.h"

namespace soak {

namespace {

int usage(const std::string& message) {
  std::cerr << "soakaway play: " << message << "\n"
            << "usage: soakaway play [--data DIR] [--content DIR] [--seed N] [--size WxH] "
               "[--insets T,R,B,L]\n";
  return 2;
}

/// The notice that progress cannot be saved: a dark band across the top of the window.
void drawSaveNotice(UiPainter& p, int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // At a height of 960 the band is 86.4 pixels tall and ends 19.2 below the top; under about 533
  // the 48 pixel minimum takes over.
  const float band = std::max(48.0f, h * 0.09f);
  const Rect box{w * 0.04f, h - band - h * 0.02f, w * 0.92f, band};
  p.panel(box, band * 0.2f, Color{0.12f, 0.1f, 0.16f, 0.92f}, 4);
  TextStyle style;
  style.size = band * 0.3f;
  style.color = Color{1, 0.9f, 0.55f, 1};
  p.text(SaveNotice::kText, Rect{box.x + band * 0.25f, box.y, box.width - band * 0.5f, box.height},
         style);
}

/// The text field being typed into, or null.
TextInput* editedField(World& world) {
  // Null when nothing is selected, the selected object has no TextInput, or that field is not
  // focused; the typing handlers then drop the key.
  GameObject* selected = UiSystem::of(world).selected();
  TextInput* input = selected ? selected->getComponent<TextInput>() : nullptr;
  return input && input->isFocused() ? input : nullptr;
}

}  // namespace

int playMain(const std::vector<std::string>& args) {
  AppOptions options;
  int width = 540, height = 960;
  std::string insets;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Every option takes a value, so this comes before the name is looked at: a last argument
    // standing alone is reported as lacking a value, even if its name is unknown.
    if (i + 1 >= args.size()) return usage(a + " needs a value");
    const std::string& v = args[++i];
    if (a == "--data") {
      options.dataDir = v;
    } else if (a == "--content") {
      options.contentDir = v;
    } else if (a == "--seed") {
      if (!tools::parseInt(v, options.seed)) return usage("--seed needs an integer");
    } else if (a == "--size") {
      if (!tools::parseSize(v, width, height)) return usage("--size needs WIDTHxHEIGHT");
    } else if (a == "--insets") {
      // Only checks the text, against the size read so far: 540 x 960 unless --size came earlier.
      // The text itself is kept, because the safe area has to be worked out again for the real
      // framebuffer and after each resize.
      Rect ignored;
      if (!tools::parseInsets(v, width, height, ignored))
        return usage(
            "--insets needs TOP,RIGHT,BOTTOM,LEFT in whole pixels that leave part of "
            "the window");
      insets = v;
    } else {
      return usage("unknown option " + a);
    }
  }

  // Comes first because the app needs the framebuffer size, which can differ from the requested
  // size in screen units, and the renderer needs the window's context. Being declared first, the
  // window is also destroyed last, after the renderer.
  DesktopWindow window(width, height, "Soakaway", true);
  options.screenWidth = window.framebufferWidth();
  options.screenHeight = window.framebufferHeight();
  App app(options);
  if (Status s = app.init(); !s) {
    std::cerr << "error: " << s.message << "\n";
    return 2;
  }
  log::setEcho(true);
  World& world = app.world();
  // A simulated notch and home bar, for trying the layout of a notched phone.
  if (!insets.empty())
    tools::parseInsets(insets, world.screen().width, world.screen().height,
                       world.screen().safeArea);

  // The front end's side of the SDKs: ad cards, the rating card and the shake.
  Sdks& sdks = app.sdks();
  // Null when the ad service is not the simulated one; then no ad network is made and the overlay
  // shows only the rating card.
  auto* ads = dynamic_cast<SimulatedAdMediation*>(sdks.ads.get());
  // The wrapper takes over the original service and then takes its place in sdks. The bare pointer
  // is kept first, as the loop still needs the wrapper's own type after ownership moves; the
  // vibration below is handled the same way.
  auto review = std::make_unique<CardsReviewFlow>(std::move(sdks.review));
  CardsReviewFlow* reviewCard = review.get();
  sdks.review = std::move(review);
  auto vibration = std::make_unique<DesktopVibration>(std::move(sdks.vibration));
  DesktopVibration* shaker = vibration.get();
  sdks.vibration = std::move(vibration);
  std::unique_ptr<CardsAdNetwork> network;
  if (ads) network = std::make_unique<CardsAdNetwork>(*ads);
  CardsOverlay cards(ads, reviewCard);
  world.system<AudioSystem>().setOutput(std::make_unique<DesktopSound>());

  GlRenderer gl;
  gl.finishStart();  // a shader the driver refuses stops the game here, before its first frame
  FrameBuilder builder;
  // Running frames get their picture through this hook; paused ones call build() directly in the
  // loop.
  world.setDrawHook([&](World& w) { builder.build(w, DesktopWindow::now()); });

  // The mouse is the finger; while a card is up it belongs to the card.
  bool pressOnCard = false;
  Vec2 lastPointer{0, 0};
  WindowEvents events;
  events.pointerDown = [&](Vec2 p) {
    lastPointer = p;
    pressOnCard =
        cards.pointerDown(p, world.screen().width, world.screen().height, world.screen().safeArea);
    if (!pressOnCard) world.input().pointerDown(p);
  };
  events.pointerMove = [&](Vec2 p) {
    lastPointer = p;
    if (!pressOnCard) world.input().pointerMove(p);
  };
  events.pointerUp = [&]() {
    if (pressOnCard) {
      // The release event carries no position, so the last one seen stands in for it.
      cards.pointerUp(lastPointer, world.screen().width, world.screen().height,
                      world.screen().safeArea);
      pressOnCard = false;
      return;
    }
    world.input().pointerUp();
  };
  events.typed = [&](const std::string& text) {
    if (TextInput* f = editedField(world)) f->type(text);
  };
  events.backspace = [&]() {
    if (TextInput* f = editedField(world)) f->backspace();
  };
  events.enter = [&]() {
    if (TextInput* f = editedField(world)) f->endEdit();
  };
  window.setEvents(events);

  if (Status s = app.boot(); !s) {
    std::cerr << "error: " << s.message << "\n";
    return 2;
  }

  SaveNotice saveNotice;
  double saveNoticeUntil = 0;
  bool paused = false;
  double last = DesktopWindow::now();
  while (!window.shouldClose()) {
    const bool away = window.minimised() || !window.focused();
    // While the window is away, waits up to 0.1 seconds for an event, so the loop idles instead of
    // spinning.
    window.poll(away, 0.1);
    // Tells the world only when the state changes, not on every pass.
    if (away != paused) {
      paused = away;
      world.setApplicationPaused(paused);
    }
    const int fw = window.framebufferWidth(), fh = window.framebufferHeight();
    if (fw > 0 && fh > 0 && (fw != world.screen().width || fh != world.screen().height)) {
      world.screen().resize(fw, fh);
      // A simulated notch stays through a resize (a window too small for it has none).
      if (!insets.empty()) tools::parseInsets(insets, fw, fh, world.screen().safeArea);
    }
    const double now = DesktopWindow::now();
    // Caps a long stall: after 3 seconds without a frame the game moves on by 0.25. Because last
    // is updated before the minimised check below, time spent minimised does not pile up either.
    const double dt = std::clamp(now - last, 0.0, 0.25);
    last = now;
    if (window.minimised() || fw <= 0 || fh <= 0) continue;

    if (!paused) {
      app.frame(static_cast<float>(dt));
    } else {
      builder.build(world, now);  // nothing moves, but the window still needs its picture
    }
    // Draining hands each batch of calls over once. Frames without calls still pass dt, so that
    // the network's pending delays run down.
    if (sdks.log && !sdks.log->calls().empty()) {
      std::vector<SdkCall> calls = sdks.log->drain();
      if (network) network->update(calls, dt);
    } else if (network) {
      network->update({}, dt);
    }
    // Follows the game's frame, so a card it asks for can be in the same picture. It also runs
    // while the game is paused without focus, so card timers go on as long as the window is not
    // minimised.
    cards.update(dt);
    shaker->advance(dt);
    if (saveNotice.due(app.store())) {
      std::cerr << "soakaway: " << SaveNotice::kText << "\n";
      saveNoticeUntil = now + SaveNotice::kSeconds;
    }

    DrawList& list = builder.list();
    // The shake is scaled to the window: 1 at a height of 960, 2 at 1920.
    list.shake = shaker->offset(static_cast<float>(fh) / 960.0f);
    // Adds to the UI list the game has just filled, which puts the cards above the game and the
    // save notice above the cards. It has to happen after the build and before gl.draw().
    UiPainter overlay(list.ui);
    cards.draw(overlay, list.width, list.height, now, world.screen().safeArea);
    if (now < saveNoticeUntil) drawSaveNotice(overlay, list.width, list.height);
    gl.draw(list);
    window.present();

    // Hold the game's frame rate when the display does not.
    const int fps = std::max(1, world.time().targetFrameRate);
    const double next = now + 1.0 / fps;
    const double wait = next - DesktopWindow::now();
    // At 60 frames a second a pass lasts 16.7 ms; if 10 are used, it sleeps about 6.2 and leaves
    // half a millisecond for waking late. When present() has already waited for the display,
    // little or nothing remains and the sleep is skipped.
    if (wait > 0.001) std::this_thread::sleep_for(std::chrono::duration<double>(wait - 0.0005));
  }
  // What was written since the game's last save is kept, as the page keeps it when hidden.
  if (app.store().hasUnsavedChanges() && !app.store().save())
    std::cerr << "soakaway: the last progress could not be saved (see the log above)\n";
  // A failed last save is reported above but does not change the exit status.
  return 0;
}

}  // namespace soak
