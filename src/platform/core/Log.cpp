#include "platform/core/Log.h"

#include <cstdio>

namespace soak::log {
namespace {
struct State {
  std::vector<std::string> lines;
  bool echo = false;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

void write(std::string line) {
  if (state().echo) {
    // One write of the line and its end, without printf's machinery in the page.
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
    line.pop_back();
  }
  state().lines.push_back(std::move(line));
}

std::vector<std::string> drain() {
  std::vector<std::string> out;
  out.swap(state().lines);
  return out;
}

void setEcho(bool echo) { state().echo = echo; }

}  // namespace soak::log
