/*
 * Maps names to templates through refs and remembers which files were loaded, so that a repeated
 * include can be skipped.
 */
#include "platform/scenefile/PrefabLibrary.h"

#include <algorithm>

namespace soak {

void PrefabLibrary::add(const std::string& name, GameObject& templateRoot) {
  prefabs_[name] = Ref<GameObject>(templateRoot);
}

GameObject* PrefabLibrary::find(std::string_view name) const {
  auto it = prefabs_.find(name);
  return it == prefabs_.end() ? nullptr : it->second.get();
}

std::vector<std::string> PrefabLibrary::names() const {
  std::vector<std::string> out;
  // A destroyed template leaves its name in the map with an empty ref, so it is skipped.
  for (auto& [name, ref] : prefabs_)
    if (ref) out.push_back(name);
  return out;
}

bool PrefabLibrary::markLoaded(const std::string& file) {
  if (std::find(loaded_.begin(), loaded_.end(), file) != loaded_.end()) return false;
  loaded_.push_back(file);
  return true;
}

}  // namespace soak
