/*
 * Opens an OpenGL ES 2 window and turns GLFW's callbacks into calls on WindowEvents. GLFW calls
 * plain functions, so each static handler finds its object through the window's user pointer.
 * Input is handed on while poll runs, and an event whose function is empty is dropped. GLFW is
 * started and ended with the object, so the end of a second window would take the first one down
 * too.
 */
#include "app/DesktopWindow.h"

#include <GLFW/glfw3.h>

#include <stdexcept>

namespace soak {

namespace {

std::string lastGlfwError;

void rememberError(int, const char* description) {
  lastGlfwError = description ? description : "unknown error";
}

// Encodes one code point in one to four bytes: the lead byte tells the length and each later byte
// carries six bits. U+20AC takes the third branch and becomes E2 82 AC.
std::string utf8(unsigned int cp) {
  std::string s;
  if (cp < 0x80) {
    s.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
  return s;
}

DesktopWindow* self(GLFWwindow* w) {
  return static_cast<DesktopWindow*>(glfwGetWindowUserPointer(w));
}

}  // namespace

DesktopWindow::DesktopWindow(int width, int height, const std::string& title, bool visible) {
  // Set before glfwInit, which GLFW allows, so that a failed start has its reason in
  // lastGlfwError.
  glfwSetErrorCallback(rememberError);
  if (!glfwInit())
    throw std::runtime_error("no window system (" + lastGlfwError +
                             "); under no display run it with xvfb-run");
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  window_ = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
  if (!window_) {
    // Copied first, since glfwTerminate may report an error of its own and overwrite the text. The
    // destructor does not run when a constructor throws, so GLFW has to be ended here.
    std::string why = lastGlfwError;
    glfwTerminate();
    throw std::runtime_error("cannot open an OpenGL ES 2 window (" + why + ")");
  }
  // Must come before the callbacks are registered, as they reach this object through it.
  glfwSetWindowUserPointer(window_, this);
  glfwMakeContextCurrent(window_);
  glfwSwapInterval(1);
  glfwSetMouseButtonCallback(window_, onMouseButton);
  glfwSetCursorPosCallback(window_, onCursor);
  glfwSetCharCallback(window_, onChar);
  glfwSetKeyCallback(window_, onKey);
  glfwSetWindowFocusCallback(window_, onFocus);
  glfwSetWindowIconifyCallback(window_, onIconify);
}

DesktopWindow::~DesktopWindow() {
  glfwDestroyWindow(window_);
  glfwTerminate();
}

void DesktopWindow::poll(bool wait, double timeout) {
  if (wait)
    glfwWaitEventsTimeout(timeout);
  else
    glfwPollEvents();
}

void DesktopWindow::present() {
  glfwSwapBuffers(window_);
}

bool DesktopWindow::shouldClose() const {
  return glfwWindowShouldClose(window_);
}

int DesktopWindow::framebufferWidth() const {
  int w = 0, h = 0;
  glfwGetFramebufferSize(window_, &w, &h);
  return w;
}

int DesktopWindow::framebufferHeight() const {
  int w = 0, h = 0;
  glfwGetFramebufferSize(window_, &w, &h);
  return h;
}

double DesktopWindow::now() {
  return glfwGetTime();
}

Vec2 DesktopWindow::toPixels(double x, double y) const {
  int ww = 1, wh = 1, fw = 1, fh = 1;
  // With a 400x300 window over an 800x600 framebuffer, (100, 50) becomes (200, 500). A window size
  // of zero falls back to a scale of 1 instead of dividing by zero.
  glfwGetWindowSize(window_, &ww, &wh);
  glfwGetFramebufferSize(window_, &fw, &fh);
  // Window units to framebuffer pixels (high-density screens), and y from the bottom.
  const double sx = ww > 0 ? static_cast<double>(fw) / ww : 1.0;
  const double sy = wh > 0 ? static_cast<double>(fh) / wh : 1.0;
  return {static_cast<float>(x * sx), static_cast<float>(fh - y * sy)};
}

void DesktopWindow::onMouseButton(GLFWwindow* w, int button, int action, int) {
  DesktopWindow* d = self(w);
  if (!d || button != GLFW_MOUSE_BUTTON_LEFT) return;
  double x = 0, y = 0;
  glfwGetCursorPos(w, &x, &y);
  if (action == GLFW_PRESS) {
    d->mouseDown_ = true;
    if (d->events_.pointerDown) d->events_.pointerDown(d->toPixels(x, y));
  } else if (action == GLFW_RELEASE && d->mouseDown_) {
    d->mouseDown_ = false;
    // pointerUp carries no position, so a last move brings the pointer to where the button was let
    // go.
    if (d->events_.pointerMove) d->events_.pointerMove(d->toPixels(x, y));
    if (d->events_.pointerUp) d->events_.pointerUp();
  }
}

void DesktopWindow::onCursor(GLFWwindow* w, double x, double y) {
  DesktopWindow* d = self(w);
  // Movement counts only while the left button is held, so the game hears drags and no hovering.
  if (d && d->mouseDown_ && d->events_.pointerMove) d->events_.pointerMove(d->toPixels(x, y));
}

void DesktopWindow::onChar(GLFWwindow* w, unsigned int cp) {
  DesktopWindow* d = self(w);
  // GLFW sends characters here after applying the keyboard layout. Backspace and Enter produce
  // none, which is why onKey handles them.
  if (d && d->events_.typed) d->events_.typed(utf8(cp));
}

void DesktopWindow::onFocus(GLFWwindow* w, int focused) {
  if (DesktopWindow* d = self(w)) d->focused_ = focused == GLFW_TRUE;
}

void DesktopWindow::onIconify(GLFWwindow* w, int iconified) {
  if (DesktopWindow* d = self(w)) d->minimised_ = iconified == GLFW_TRUE;
}

void DesktopWindow::onKey(GLFWwindow* w, int key, int, int action, int) {
  DesktopWindow* d = self(w);
  // Repeats count as presses, so holding Backspace keeps erasing.
  if (!d || (action != GLFW_PRESS && action != GLFW_REPEAT)) return;
  if (key == GLFW_KEY_BACKSPACE && d->events_.backspace) d->events_.backspace();
  if ((key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER) && d->events_.enter) d->events_.enter();
}

}  // namespace soak
