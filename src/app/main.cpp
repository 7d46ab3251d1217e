// soakaway: the game's single entry point.
//
//   soakaway play [...]      the game in a window (the front end)
//   soakaway shot [...]      a screenshot of a scene, drawn offscreen
//   soakaway sim [...]       the headless driver for scripted sessions
//   soakaway check FILE...   validates scene, level and prefab files
//   soakaway help [COMMAND]  the usage (also --help or -h, after a command too)

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "tools/CheckCommand.h"
#include "tools/SimDriver.h"
#ifdef SOAK_DESKTOP
#include "app/DesktopMain.h"
#include "app/ShotCommand.h"
#endif

namespace {

struct Usage {
  const char* command;
  const char* line;
};

// One line per command, with every option its command reads.
constexpr Usage kUsage[] = {
    {"play",
     "soakaway play [--data DIR] [--content DIR] [--seed N] [--size WxH] [--insets T,R,B,L]"},
    {"shot",
     "soakaway shot --scene NAME [--script FILE] --out FILE.png [--size WxH] [--frames N] "
     "[--dt SECONDS] [--seed N] [--data DIR] [--content DIR] [--insets T,R,B,L]"},
    {"sim",
     "soakaway sim [--data DIR] [--remote FILE] [--seed N] [--dt SECONDS] [--screen WxH] "
     "[--insets T,R,B,L] "
     "[--content DIR] [SCRIPT]"},
    {"check", "soakaway check [--content DIR] FILE..."},
    {"help", "soakaway help [COMMAND]"},
};

bool isHelp(std::string_view a) {
  return a == "help" || a == "--help" || a == "-h";
}

/// The usage of one command, or of all when `command` names none of them.
void printUsage(std::FILE* to, std::string_view command) {
  bool one = false;
  for (const Usage& u : kUsage) one = one || command == u.command;
  const char* lead = "usage: ";
  for (const Usage& u : kUsage) {
    if (one && command != u.command) continue;
    std::fprintf(to, "%s%s\n", lead, u.line);
    lead = "       ";
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "play";
  std::vector<std::string> rest(argv + (argc > 1 ? 2 : 1), argv + argc);
  // Asking for the usage is no mistake: it goes to standard output with status 0.
  if (isHelp(command)) {
    printUsage(stdout, rest.empty() ? "" : rest.front());
    return 0;
  }
  for (const std::string& a : rest)
    if (a == "--help" || a == "-h") {
      printUsage(stdout, command);
      return 0;
    }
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
  printUsage(stderr, "");
  return 2;
}
