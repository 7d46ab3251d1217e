// soakaway: the game's single entry point.
//
//   soakaway play [...]      the game in a window (the front end)
//   soakaway shot [...]      a screenshot of a scene, drawn offscreen
//   soakaway sim [...]       the headless driver for scripted sessions
//   soakaway check FILE...   validates scene, level and prefab files

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tools/CheckCommand.h"
#include "tools/SimDriver.h"
#ifdef SOAK_DESKTOP
#include "app/DesktopMain.h"
#include "app/ShotCommand.h"
#endif

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: soakaway play [--data DIR] [--content DIR] [--seed N] [--size WxH]\n"
               "       soakaway shot --scene NAME [--script FILE] --out FILE.png [--size WxH] "
               "[--frames N]\n"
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
#ifdef SOAK_DESKTOP
    if (command == "play") return soak::playMain(rest);
    if (command == "shot") return soak::shotMain(rest);
#else
    if (command == "play" || command == "shot") {
      std::fprintf(stderr, "soakaway: this build has no window\n");
      return 2;
    }
#endif
    if (command == "sim") return soak::tools::simMain(rest);
    if (command == "check") return soak::tools::checkMain(rest);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "soakaway: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr, "soakaway: unknown command '%s'\n", command.c_str());
  return usage();
}
