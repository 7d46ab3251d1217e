#pragma once
// Templates (prefabs) by name, loaded from prefab files and kept for the whole run.

#include <map>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace soak {

class PrefabLibrary {
 public:
  /// Adds or replaces the template of that name.
  void add(const std::string& name, GameObject& templateRoot);
  /// The template, or null when there is none of that name (or it was destroyed).
  GameObject* find(std::string_view name) const;
  std::vector<std::string> names() const;
  /// Files already loaded into this library, so that includes load once.
  bool markLoaded(const std::string& file);

 private:
  std::map<std::string, Ref<GameObject>, std::less<>> prefabs_;
  std::vector<std::string> loaded_;
};

}  // namespace soak
