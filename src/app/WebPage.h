#pragma once
// The page's side of the game (web/soakaway-page.js, linked in as a JS
// library), as the game's code calls it. Web builds only.

extern "C" {

/// Installs the page's listeners and the tests' hook (window.soakaway).
void soak_page_start();
/// A count that moves on whenever the page's layout may have changed.
int soak_page_changes();
/// Fills `out` with 11 numbers in CSS pixels: the viewport's width and height, the canvas's
/// left, top, width and height, the pixel ratio, and the safe-area insets top, right, bottom, left.
void soak_page_measure(double* out);
/// Sets the canvas's drawing size in pixels.
void soak_page_set_canvas_size(int width, int height);
/// Buzzes the device with `count` millisecond lengths, on and off in turn.
void soak_page_vibrate(const int* pattern, int count);
/// Another frame was drawn (the first one also clears the loading text).
void soak_page_frame_drawn();
/// A text field is being typed into (1) or not (0): shows or hides the phone's keyboard.
void soak_page_editing(int on);
/// One line of the game's log to the console: 2 an error, 1 a warning, 0 news.
void soak_page_log(int level, const char* line);
/// The game cannot go on: says why on the page and in the console.
void soak_page_fail(const char* message);
}
