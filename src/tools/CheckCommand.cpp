#include "tools/CheckCommand.h"

#include <filesystem>
#include <iostream>

#include "app/App.h"
#include "platform/scenefile/SceneLoader.h"

namespace soak::tools {

namespace fs = std::filesystem;

int checkMain(const std::vector<std::string>& args) {
  fs::path content = App::builtInContentDir();
  std::vector<std::string> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--content" && i + 1 < args.size()) {
      content = args[++i];
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.empty()) {
    std::cerr << "usage: soakaway check [--content DIR] FILE...\n";
    return 2;
  }
  registerAllTypes(TypeRegistry::global());
  int bad = 0;
  for (const auto& f : files) {
    // A path that reaches into the content folder is taken relative to it.
    std::string name = f;
    std::error_code ec;
    fs::path abs = fs::weakly_canonical(fs::path(f), ec);
    fs::path root = fs::weakly_canonical(content, ec);
    fs::path rel = abs.lexically_relative(root);
    if (fs::exists(abs) && !rel.empty() && *rel.begin() != "..") name = rel.generic_string();
    Status s = SceneLoader::check(name, TypeRegistry::global(), content, prepareGameWorld);
    if (s) {
      std::cout << "ok " << name << "\n";
    } else {
      std::cout << s.message << "\n";
      ++bad;
    }
  }
  return bad == 0 ? 0 : 1;
}

}  // namespace soak::tools
