#pragma once
// The application: the world and everything around it (types, prefabs, the
// progress store, the SDKs, the build list of scenes). Every front end (the
// headless driver, the desktop window, the browser) drives one of these.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/scenefile/PrefabLibrary.h"
#include "platform/sdk/Sdks.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreBackend.h"

namespace soak {

/// What an app is made with. The two folders left empty are the player's data
/// directory and the built-in content for an app made the desktop's way (see App).
struct AppOptions {
  /// Where the progress store and the analytics events live.
  std::filesystem::path dataDir;
  /// The content folder holding build.json.
  std::filesystem::path contentDir;
  /// Remote configuration file; empty means remote-config.json in the data directory.
  std::filesystem::path remoteFile;
  int seed = 0;
  int screenWidth = 1080;
  int screenHeight = 1920;
};

/// Makes the progress store's backend in App::init, given the data directory;
/// a null backend leaves the store in memory.
using StoreFactory =
    std::function<std::unique_ptr<StoreBackend>(const std::filesystem::path& dataDir)>;

class App {
 public:
  /// As the desktop and the tools run it: the progress store in a file in the data
  /// directory, and the player's data directory and the built-in content where the
  /// options name none (throws StoreError when the environment names no data directory).
  explicit App(AppOptions options);
  /// The progress store from `store`, and both folders exactly as the options name
  /// them: the page's way, with local storage and the content from its pack, and
  /// without the file store or the environment in its code.
  App(AppOptions options, StoreFactory store);
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  ~App();

  /// Reads the build list and opens the store. Must succeed before anything else.
  Status init();
  /// Starts in the first scene of the build list.
  Status boot();
  /// Before a start: starts in that scene. After: loads it at the end of the frame.
  Status load(const std::string& scene);
  bool started() const { return started_; }

  /// One frame of `dt` seconds of real time.
  void frame(float dt);

  World& world() { return *world_; }
  TypeRegistry& types() { return TypeRegistry::global(); }
  PrefabLibrary& prefabs() { return prefabs_; }
  KeyValueStore& store() { return world_->system<KeyValueStore>(); }
  Sdks& sdks() { return sdks_; }
  const AppOptions& options() const { return options_; }
  const std::filesystem::path& contentDir() const { return contentDir_; }

  /// The content folder built into this program (or $SOAKAWAY_CONTENT).
  static std::filesystem::path builtInContentDir();

 private:
  Status loadBuildList();

  AppOptions options_;
  StoreFactory storeFactory_;
  std::filesystem::path contentDir_;
  std::unique_ptr<World> world_;
  PrefabLibrary prefabs_;
  Sdks sdks_;
  bool started_ = false;
};

/// Registers every component type of the engine and the game.
void registerAllTypes(TypeRegistry& types);
/// Gives a new world the game's shared data (the people's animation controllers)
/// before any scene loads.
void prepareGameWorld(World& world);

}  // namespace soak
