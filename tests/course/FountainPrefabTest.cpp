// The game's own fountain: its tube, the mesh's third material, takes the colour of
// the liquid the fountain gives.

#include <gtest/gtest.h>

#include "app/App.h"
#include "course/FountainController.h"
#include "platform/core/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/scenefile/SceneLoader.h"

namespace soak {
namespace {

// Loads the real prefab file and tries each liquid on a fresh copy. The expected colour is read
// from the copy's own spray, so changing the content does not break the test as long as tube and
// spray agree.
TEST(FountainPrefab, TheTubeTakesTheColourOfEachLiquid) {
  World world;
  registerAllTypes(TypeRegistry::global());
  prepareGameWorld(world);
  PrefabLibrary prefabs;
  SceneLoader loader(world, TypeRegistry::global(), prefabs, "src/content");
  Status loaded = loader.load("prefabs/gates.json");
  ASSERT_TRUE(loaded) << loaded.message;
  GameObject* prefab = prefabs.find("Fountain");
  ASSERT_NE(prefab, nullptr);
  const auto* prefabLook = prefab->getComponent<MeshRenderer>();
  ASSERT_NE(prefabLook, nullptr);
  ASSERT_EQ(prefabLook->materialCount(), 3u);
  // Copied by value before any copy is made. The check at the end would notice a fountain that
  // coloured the prefab's shared material instead of one of its own.
  const Color before = prefabLook->sharedMaterial(2)->color();

  // The number of sprays gives the number of liquids. Two or more are demanded, since a single
  // colour could match by chance.
  const int liquids = static_cast<int>(prefab->child(0)->children().size());
  ASSERT_GE(liquids, 2);
  for (int liquid = 0; liquid < liquids; ++liquid) {
    GameObject& f = world.instantiate(*prefab);
    // Must be set before the step below, in which the new fountain starts and colours its tube.
    f.getComponent<FountainController>()->liquidNumber = liquid;
    world.step(1.0f / 60);
    const auto& look = *f.getComponent<MeshRenderer>();
    Color spray = f.child(0)
                      ->child(static_cast<std::size_t>(liquid))
                      ->getComponent<ParticleSystem>()
                      ->startColor();
    Color tube = look.sharedMaterial(2)->color();
    EXPECT_FLOAT_EQ(tube.r, spray.r) << "liquid " << liquid;
    EXPECT_FLOAT_EQ(tube.g, spray.g) << "liquid " << liquid;
    EXPECT_FLOAT_EQ(tube.b, spray.b) << "liquid " << liquid;
    EXPECT_NEAR(tube.a, FountainController::kTubeAlpha, 1e-5) << "liquid " << liquid;
    // The body keeps its own colour, and the prefab's tube is left alone.
    EXPECT_EQ(look.sharedMaterial(0)->color(), prefabLook->sharedMaterial(0)->color());
    // Removes the copy and steps once, so the next liquid starts without the previous fountain in
    // the world.
    world.destroy(f);
    world.step(1.0f / 60);
  }
  EXPECT_EQ(prefabLook->sharedMaterial(2)->color(), before);
}

}  // namespace
}  // namespace soak
