// The game's entry in a browser: starts the front end and hands it to the
// browser's animation frames. The functions below are what the page calls; the
// test build of the page (SOAK_PAGE_HOOK) also answers the browser test's
// queries, which players' pages leave out with the driver behind them.

#include <emscripten.h>

#include <exception>
#include <memory>
#include <string>

#include "app/WebFrontEnd.h"
#include "app/WebPage.h"

namespace {

std::unique_ptr<soak::WebFrontEnd> game;
#ifdef SOAK_PAGE_HOOK
std::string reply;  // the last answer handed to the page, alive until the next
bool replyOk = false;
#endif

void frame() {
  game->animationFrame(emscripten_get_now() / 1000.0);
}

}  // namespace

extern "C" {

/// One of the browser's animation frames; 0 once the game has stopped, which ends them.
EMSCRIPTEN_KEEPALIVE int soak_web_frame() {
  if (!game || game->failed()) return 0;
  frame();
  return game->failed() ? 0 : 1;
}

/// A pointer went down (0), moved (1) or lifted (2) at CSS pixels from the canvas's top left.
EMSCRIPTEN_KEEPALIVE void soak_web_pointer(int kind, int id, double x, double y) {
  if (game) game->pointer(kind, id, x, y);
}

/// The page was hidden (1) or shown (0).
EMSCRIPTEN_KEEPALIVE void soak_web_hidden(int hidden) {
  if (game) game->setHidden(hidden != 0);
}

/// Text typed while a field is being edited.
EMSCRIPTEN_KEEPALIVE void soak_web_type(const char* text) {
  if (game && text) game->type(text);
}

/// An editing key: 1 deletes back, 2 ends the edit.
EMSCRIPTEN_KEEPALIVE void soak_web_key(int which) {
  if (game) game->key(which);
}

#ifdef SOAK_PAGE_HOOK
/// The JSON answer of a driver `get` line, or why there is none (see soak_web_query_ok).
EMSCRIPTEN_KEEPALIVE const char* soak_web_query(const char* line) {
  replyOk = false;
  reply = "the game has not started";
  if (game && line) {
    try {
      reply = game->query(line, replyOk);
    } catch (const std::exception& e) {
      reply = e.what();
    }
  }
  return reply.c_str();
}

/// Whether the last query answered.
EMSCRIPTEN_KEEPALIVE int soak_web_query_ok() {
  return replyOk ? 1 : 0;
}

/// The front end's state as JSON.
EMSCRIPTEN_KEEPALIVE const char* soak_web_info() {
  reply = game ? game->info() : "{}";
  return reply.c_str();
}
#endif
}

int main() {
  game = std::make_unique<soak::WebFrontEnd>();
  soak::Status started;
  try {
    started = game->start();
  } catch (const std::exception& e) {
    started = soak::Status::fail(e.what());
  }
#ifdef SOAK_PAGE_HOOK
  soak_page_hook();
#endif
  if (!started) {
    soak_page_fail(started.message.c_str());
    return 0;
  }
  // The first picture now, for the display's next refresh instead of the one after;
  // then the browser's animation frames, whatever the display's rate (the front end
  // keeps the game's own rate).
  frame();
  soak_page_run_frames();
  return 0;
}
