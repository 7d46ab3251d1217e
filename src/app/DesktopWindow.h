#pragma once
// A GLFW window with an OpenGL ES 2 context, and what it hears: the mouse as the
// primary pointer, typing, focus, minimising and resizing.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/MathTypes.h"

struct GLFWwindow;

namespace soak {

/// What the window reports, polled once a frame.
struct WindowEvents {
  /// The pointer in framebuffer pixels from the bottom left.
  std::function<void(Vec2 pixels)> pointerDown;
  std::function<void(Vec2 pixels)> pointerMove;
  std::function<void()> pointerUp;
  /// Typed text (UTF-8), a backspace, or the end of an edit (Enter).
  std::function<void(const std::string& text)> typed;
  std::function<void()> backspace;
  std::function<void()> enter;
};

/// One window and its context. Only one may exist at a time.
class DesktopWindow {
 public:
  /// Opens a window of `width` x `height` screen units (hidden when `visible` is false, as for
  /// screenshots). Throws std::runtime_error when GLFW or the context cannot be had.
  DesktopWindow(int width, int height, const std::string& title, bool visible);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  /// Where input goes.
  void setEvents(WindowEvents events) { events_ = std::move(events); }
  /// Handles pending events; with `wait`, sleeps until one arrives or `timeout` seconds pass.
  void poll(bool wait = false, double timeout = 0.1);
  /// Shows the frame drawn.
  void present();

  /// The window was asked to close.
  bool shouldClose() const;
  /// Minimised to the task bar.
  bool minimised() const { return minimised_; }
  /// Has not lost the keyboard focus since it last had it (a new window counts as focused).
  bool focused() const { return focused_; }
  /// The drawable size in pixels.
  int framebufferWidth() const;
  int framebufferHeight() const;
  /// Seconds since GLFW started (the frame clock).
  static double now();

 private:
  static void onMouseButton(GLFWwindow* w, int button, int action, int mods);
  static void onCursor(GLFWwindow* w, double x, double y);
  static void onChar(GLFWwindow* w, unsigned int codepoint);
  static void onKey(GLFWwindow* w, int key, int scancode, int action, int mods);
  static void onFocus(GLFWwindow* w, int focused);
  static void onIconify(GLFWwindow* w, int iconified);
  /// Window coordinates (top left, screen units) as framebuffer pixels from the bottom left.
  Vec2 toPixels(double x, double y) const;

  GLFWwindow* window_ = nullptr;
  WindowEvents events_;
  bool mouseDown_ = false;
  bool focused_ = true;
  bool minimised_ = false;
};

}  // namespace soak
