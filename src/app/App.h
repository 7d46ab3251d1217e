#pragma once
// The application: the world and everything around it (types, prefabs, the
// progress store, the SDKs, the build list of scenes). Every front end (the
// headless driver, the desktop window, the browser) drives one of these.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/scenefile/PrefabLibrary.h"
#include "platform/sdk/Sdks.h"
#include "platform/store/KeyValueStore.h"

namespace soak {

struct AppOptions {
  /// Where the progress store lives; empty means the player's data directory.
  std::filesystem::path dataDir;
  /// The content folder holding build.json; empty means the one built in.
  std::filesystem::path contentDir;
  /// Remote configuration file; empty means remote-config.json in the data directory.
  std::filesystem::path remoteFile;
  /// False: the front end opens a store of its own after init (a browser's local storage).
  bool fileStore = true;
  int seed = 0;
  int screenWidth = 1080;
  int screenHeight = 1920;
};

class App {
 public:
  explicit App(AppOptions options);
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
