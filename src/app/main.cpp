// soakaway: the game's single entry point.

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const char* command = argc > 1 ? argv[1] : "play";
  if (std::strcmp(command, "play") == 0) {
    std::puts("soakaway: the front end is not built yet.");
    return 0;
  }
  std::fprintf(stderr, "soakaway: unknown command '%s'\n", command);
  std::fprintf(stderr, "usage: soakaway [play]\n");
  return 2;
}
