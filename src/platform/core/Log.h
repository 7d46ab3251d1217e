#pragma once
// The log: lines are kept for whoever drains them (the headless driver) and,
// when echo is on, written to standard error.

#include <string>
#include <vector>

namespace soak::log {

void write(std::string line);
/// The lines written since the last drain.
std::vector<std::string> drain();
void setEcho(bool echo);

}  // namespace soak::log
