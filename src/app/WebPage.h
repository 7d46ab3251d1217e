#pragma once
// The page's side of the game (web/soakaway-page.js, linked in as a JS
// library), as the game's code calls it. Web builds only.

#include <cstdint>

extern "C" {

/// Installs the page's listeners and the frame count (window.soakaway).
void soak_page_start();
/// Makes the canvas's WebGL 1 context (soak_page_start first) and answers its handle, or 0
/// when the browser has no WebGL.
int soak_page_gl_context();
/// The size in bytes of the content pack the page downloaded (index.data).
int soak_page_content_size();
/// Copies the content pack into `out` (soak_page_content_size() bytes); the page lets go of it.
void soak_page_content_take(char* out);
/// The test build of the page only: adds the browser test's queries to window.soakaway.
void soak_page_hook();
/// From the next animation frame on, calls soak_web_frame on every one until it answers 0.
void soak_page_run_frames();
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
/// Whether the page's audio context exists (it is made on the player's first touch).
int soak_page_sound_ready();
/// Makes buffer `id` from `count` mono 16-bit samples at `rate` per second.
void soak_page_sound_buffer(int id, const std::int16_t* samples, int count, int rate);
/// Starts `voice` from buffer `id`; past 16 voices the oldest stops.
void soak_page_sound_play(double voice, int id, float volume, float pitch, int loop);
/// Stops a voice (nothing for one already over).
void soak_page_sound_stop(double voice);
/// A voice's own volume (0..1).
void soak_page_sound_volume(double voice, float volume);
/// The volume of every voice (0..1).
void soak_page_sound_master(float volume);
/// One line of the game's log to the console: 2 an error, 1 a warning, 0 news.
void soak_page_log(int level, const char* line);
/// The game cannot go on: says why on the page and in the console.
void soak_page_fail(const char* message);
/// A notice for the player on the page (id "notice"), faded out after a few seconds.
void soak_page_notice(const char* message);
}
