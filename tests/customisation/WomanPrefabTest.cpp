/*
 * Loads the people prefabs from the game's content and counts which pieces of the woman are
 * switched on. For each of four stages it stores the stage, creates a passenger, runs one frame so
 * that she dresses, and counts; it then calls MakeCharLowPoly and counts the low-detail groups.
 * The stage has to be in the store before that frame, or she would dress for the previous one.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/App.h"
#include "customisation/AllCharacterController.h"
#include "flow/ProgressKeys.h"
#include "platform/core/World.h"
#include "platform/scenefile/SceneLoader.h"
#include "platform/store/KeyValueStore.h"

namespace soak {
namespace {

/// How many children of the group at `path` under `root` are on.
int worn(GameObject& root, std::initializer_list<const char*> path) {
  // Returns -1 when a name on the path is not found, so a renamed group fails even where 0 is
  // expected. Only direct children are counted, by their own flag, whether or not the group itself
  // is on.
  GameObject* g = &root;
  for (const char* name : path) g = g ? g->findChild(name) : nullptr;
  if (!g) return -1;
  int on = 0;
  for (GameObject* c : g->children()) on += c->activeSelf() ? 1 : 0;
  return on;
}

// The game's own woman passenger: one hair, one skin and the stage's pieces, then the
// low-detail twins on the island.
TEST(WomanPrefab, DressesByTheStageAndChangesToLowDetail) {
  World world;
  registerAllTypes(TypeRegistry::global());
  prepareGameWorld(world);
  PrefabLibrary prefabs;
  // The content path is relative, so the test has to run from the directory that contains src.
  SceneLoader loader(world, TypeRegistry::global(), prefabs, "src/content");
  Status loaded = loader.load("prefabs/people.json");
  ASSERT_TRUE(loaded) << loaded.message;
  GameObject* woman = prefabs.find("Woman");
  ASSERT_NE(woman, nullptr);

  struct Case {
    int stage;
    int clothes;  // sweaters and t-shirts on
    int bikinis;
    int stagePieces;
  };
  // Stages 1 and 3 sit on either side of the change from clothes to bikinis. The number of stage
  // pieces does not simply rise with the stage: it goes 2, 2, 1, 3.
  for (const Case& c : {Case{0, 1, 0, 2}, Case{1, 1, 0, 2}, Case{3, 0, 1, 1}, Case{5, 0, 1, 3}}) {
    world.system<KeyValueStore>().setInt(keys::CharLevel, c.stage);
    GameObject& w = world.instantiate(*woman);
    world.step(1.0f / 60);
    EXPECT_EQ(worn(w, {"Hair"}), 1) << "stage " << c.stage;
    EXPECT_EQ(worn(w, {"Skins"}), 1) << "stage " << c.stage;
    EXPECT_EQ(worn(w, {"Clothes"}), c.clothes) << "stage " << c.stage;
    EXPECT_EQ(worn(w, {"Bikinis"}), c.bikinis) << "stage " << c.stage;
    EXPECT_EQ(worn(w, {"Stage"}), c.stagePieces) << "stage " << c.stage;
    auto* outfit = w.getComponent<AllCharacterController>();
    ASSERT_NE(outfit, nullptr);
    outfit->MakeCharLowPoly();
    // The detailed groups must be emptied as well as the low ones filled, or both versions would
    // be drawn together.
    EXPECT_EQ(worn(w, {"Hair"}), 0);
    EXPECT_EQ(worn(w, {"Skins"}), 0);
    EXPECT_EQ(worn(w, {"Low", "Hair"}), 1);
    EXPECT_EQ(worn(w, {"Low", "Skins"}), 1);
    EXPECT_EQ(worn(w, {"Low", "Bikinis"}), c.stage >= 2 ? 1 : 0);
    EXPECT_EQ(worn(w, {"Low", "Legs"}), c.stage <= 1 ? 1 : 0);
    // The step after destroy lets the removal finish before the next stage's passenger is created.
    world.destroy(w);
    world.step(1.0f / 60);
  }
}

}  // namespace
}  // namespace soak
