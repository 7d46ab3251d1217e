// The app as the desktop and the tools make it: the progress store in a file,
// and the folders from the environment where the options name none. Kept apart
// from App.cpp so that the page, which makes its app with a store of its own,
// carries neither the file store nor the environment.

#include <cstdlib>

#include "app/App.h"
#include "platform/store/FileStoreBackend.h"

namespace soak {

namespace {

AppOptions withFolders(AppOptions options) {
  if (options.contentDir.empty()) options.contentDir = App::builtInContentDir();
  if (options.dataDir.empty()) options.dataDir = defaultDataDirectory();
  return options;
}

}  // namespace

App::App(AppOptions options)
    : App(withFolders(std::move(options)), [](const std::filesystem::path& dataDir) {
        return std::make_unique<FileStoreBackend>(dataDir);
      }) {}

std::filesystem::path App::builtInContentDir() {
  if (const char* env = std::getenv("SOAKAWAY_CONTENT"); env && *env) return env;
  return SOAK_CONTENT_DIR;
}

}  // namespace soak
