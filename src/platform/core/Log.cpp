/*
 * Buffers lines in one static state built on first use, so logging works even during static
 * initialisation; draining swaps the buffer out and leaves it empty.
 */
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
  if (state().echo) std::fprintf(stderr, "%s\n", line.c_str());
  state().lines.push_back(std::move(line));
}

std::vector<std::string> drain() {
  std::vector<std::string> out;
  out.swap(state().lines);
  return out;
}

void setEcho(bool echo) { state().echo = echo; }

}  // namespace soak::log
