// soakaway: the game's single entry point.
//
//   soakaway play            the game in a window (the front end)
//   soakaway sim [...]       the headless driver for scripted sessions
//   soakaway check FILE...   validates scene, level and prefab files

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tools/CheckCommand.h"
#include "tools/SimDriver.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: soakaway play\n"
               "       soakaway sim [--data DIR] [--remote FILE] [--seed N] [--dt SECONDS] "
               "[--screen WxH] [SCRIPT]\n"
               "       soakaway check FILE...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "play";
  std::vector<std::string> rest(argv + (argc > 1 ? 2 : 1), argv + argc);
  try {
    if (command == "play") {
      std::puts("soakaway: the front end is not built yet.");
      return 0;
    }
    if (command == "sim") return soak::tools::simMain(rest);
    if (command == "check") return soak::tools::checkMain(rest);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "soakaway: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr, "soakaway: unknown command '%s'\n", command.c_str());
  return usage();
}
