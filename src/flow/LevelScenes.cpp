/*
 * Turns a level number into a scene name by cycling through the build's level scenes. The stored
 * variant supplies the level and scene count, and passes on an empty result so that its caller can
 * stay where it is.
 */
#include "flow/LevelScenes.h"

#include "flow/ProgressKeys.h"
#include "flow/StoredProgress.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"

namespace soak {

std::optional<std::string> levelSceneName(int level, int sceneCount) {
  const int levelScenes = sceneCount - kNonLevelScenes;
  if (levelScenes <= 0) return std::nullopt;
  // With 12 scenes, 10 are levels: level 23 gives 3, while level 20 gives 0 and so plays "Level
  // 10". A level of -3 leaves -3, which the next line raises to 7.
  int r = level % levelScenes;
  if (r < 0) r += levelScenes;  // a broken negative level still names a scene
  return "Level " + std::to_string(r == 0 ? levelScenes : r);
}

std::optional<std::string> storedLevelSceneName(World& world) {
  const int level = StoredProgress::level(world.system<KeyValueStore>());
  auto name = levelSceneName(level, world.scenes().sceneCount());
  if (!name)
    log::write("the build holds no level scene (" + std::to_string(world.scenes().sceneCount()) +
               " scenes): staying in '" + world.scenes().activeSceneName() + "'");
  return name;
}

}  // namespace soak
