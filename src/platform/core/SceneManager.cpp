/*
 * Keeps named scene builders in insertion order and records which scene to load next; a load
 * request only stores the name, running no builder, and a later request overwrites an earlier one.
 */
#include "platform/core/SceneManager.h"

namespace soak {

// Duplicate names are not rejected, but name lookups then reach only the first such entry.
void SceneManager::addScene(std::string name, Builder build) {
  scenes_.push_back(Entry{std::move(name), std::move(build)});
}

void SceneManager::setScene(std::string name, Builder build) {
  int i = indexOf(name);
  if (i < 0) {
    addScene(std::move(name), std::move(build));
  } else {
    scenes_[i].build = std::move(build);
  }
}

int SceneManager::indexOf(const std::string& name) const {
  for (std::size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool SceneManager::loadScene(const std::string& name) {
  if (!hasScene(name)) return false;
  pending_ = name;
  return true;
}

bool SceneManager::loadScene(int index) {
  if (index < 0 || index >= sceneCount()) return false;
  pending_ = scenes_[index].name;
  return true;
}

}  // namespace soak
