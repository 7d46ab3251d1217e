#pragma once
// The build list of named scenes and single-mode loading by name.

#include <functional>
#include <string>
#include <vector>

namespace soak {

class World;

class SceneManager {
 public:
  using Builder = std::function<void(World&)>;

  /// Appends a scene to the build list; its builder creates the scene's objects.
  void addScene(std::string name, Builder build);
  /// Replaces the builder of a scene already in the list, or appends it.
  void setScene(std::string name, Builder build);
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  bool hasScene(const std::string& name) const { return indexOf(name) >= 0; }
  int indexOf(const std::string& name) const;
  const std::string& nameAt(int index) const { return scenes_.at(index).name; }

  /// The scene loaded last (empty before the first load).
  const std::string& activeSceneName() const { return active_; }
  int activeSceneIndex() const { return indexOf(active_); }

  /// Requests a single-mode load; it happens at the end of the frame.
  /// Returns false (and requests nothing) for a name not in the build list.
  bool loadScene(const std::string& name);
  bool loadScene(int index);
  bool loadPending() const { return !pending_.empty(); }

 private:
  friend class World;
  struct Entry {
    std::string name;
    Builder build;
  };
  std::vector<Entry> scenes_;
  std::string active_;
  std::string pending_;
};

}  // namespace soak
