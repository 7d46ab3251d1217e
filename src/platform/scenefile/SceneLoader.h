#pragma once
// Builds scene objects from scene, level and prefab files (JSON). A file is
// refused whole: on any error nothing of it stays in the world, and the message
// names the file, the object path and the field.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/scenefile/PrefabLibrary.h"

namespace soak {

class SceneLoader {
 public:
  /// Files are named relative to `contentRoot`; includes may not leave it.
  SceneLoader(World& world, const TypeRegistry& types, PrefabLibrary& prefabs,
              std::filesystem::path contentRoot);

  /// Loads a file: its includes and prefabs into the library (kept across scene
  /// loads), then its objects into the active scene, brought into play together.
  Status load(const std::string& file, std::vector<GameObject*>* roots = nullptr);

  /// Builds a file in a scratch world and throws everything away: only the verdict stays.
  /// `prepare` gives the scratch world what the game's worlds get at start-up.
  static Status check(const std::string& file, const TypeRegistry& types,
                      const std::filesystem::path& contentRoot,
                      const std::function<void(World&)>& prepare = {});

  /// A file path as the loader sees it (inside the content root), or an error.
  Status resolvePath(const std::string& file, std::filesystem::path& out) const;

 private:
  struct Pending;
  Status loadFile(const std::string& file, std::vector<GameObject*>* roots);

  World& world_;
  const TypeRegistry& types_;
  PrefabLibrary& prefabs_;
  std::filesystem::path root_;
  int depth_ = 0;
};

}  // namespace soak
