#pragma once
// Which scene plays a level: the build holds "Controller Level", one other
// scene that is not a level, and K level scenes "Level 1" to "Level K". Levels
// cycle through them: level n plays scene n modulo K, a remainder of 0 meaning
// scene K.

#include <optional>
#include <string>

namespace soak {

class World;

/// Scenes of the build that are not levels.
inline constexpr int kNonLevelScenes = 2;

/// The scene name for `level` in a build of `sceneCount` scenes; none when the
/// build holds no level scene.
std::optional<std::string> levelSceneName(int level, int sceneCount);

/// The scene name for the stored "Level" (1 when missing) in the world's build;
/// none, with a log line, when the build holds no level scene.
std::optional<std::string> storedLevelSceneName(World& world);

}  // namespace soak
