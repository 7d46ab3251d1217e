#pragma once
// Small components that record what the world calls on them.

#include <string>
#include <vector>

#include "platform/core/World.h"

namespace soak::test {

/// Appends "<name>:<callback>" to a shared journal.
class Recorder : public Component {
  SOAK_COMPONENT(Recorder)
  static inline std::vector<std::string>* journal = nullptr;
  std::string name;

  explicit Recorder(std::string n = "") : name(std::move(n)) {}
  void note(const char* what) {
    if (journal) journal->push_back(name + ":" + what);
  }
  void onCreated() override { note("created"); }
  void onEnabled() override { note("enabled"); }
  void onStart() override { note("start"); }
  void onUpdate() override { note("update"); }
  void onLateUpdate() override { note("late"); }
  void onFixedUpdate() override { note("fixed"); }
  void onDisabled() override { note("disabled"); }
  void onDestroyed() override { note("destroyed"); }
};

/// Holds handles, to check remapping on copies.
class Linker : public Component {
  SOAK_COMPONENT(Linker)
  Ref<GameObject> inside;
  Ref<GameObject> outside;
  Ref<Linker> peer;
  std::vector<Ref<GameObject>> list;
};

}  // namespace soak::test
