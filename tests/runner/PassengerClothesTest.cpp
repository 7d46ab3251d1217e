// Male passengers dress themselves at random: one skin, hair, necklace and
// shorts each, never a beard, and the skin shown is remembered.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "runner/MalePassengerController.h"

namespace soak {
namespace {

constexpr float kClothesFrame = 1.0f / 60.0f;

/// A male passenger with `counts` variants of each kind (beards, skin, hair,
/// necklaces, shorts, light skins), every one shown at first.
struct Male {
  MalePassengerController* controller = nullptr;
  std::vector<std::vector<GameObject*>> kinds;  // in the order above

  static int shownIndex(const std::vector<GameObject*>& variants) {
    int shown = -1;
    for (std::size_t i = 0; i < variants.size(); ++i)
      if (variants[i]->activeSelf()) {
        if (shown >= 0) return -2;  // more than one
        shown = static_cast<int>(i);
      }
    return shown;
  }
};

class PassengerClothesTest : public ::testing::Test {
 protected:
  Male male(const std::vector<int>& counts) {
    Male m;
    GameObject& g = world.createObject("Male");
    g.setActive(false);
    auto& c = g.addComponent<MalePassengerController>();
    std::vector<Ref<GameObject>>* lists[] = {&c.beards,    &c.skin,   &c.hair,
                                             &c.necklaces, &c.shorts, &c.lowPolySkins};
    for (std::size_t k = 0; k < 6; ++k) {
      m.kinds.emplace_back();
      for (int i = 0; i < counts[k]; ++i) {
        GameObject& v = world.createObject("Variant " + std::to_string(i), &g);
        lists[k]->push_back(&v);
        m.kinds[k].push_back(&v);
      }
    }
    m.controller = &c;
    g.setActive(true);
    world.step(kClothesFrame);
    return m;
  }

  World world;
};

TEST_F(PassengerClothesTest, OneVariantOfEachKindIsWornAndNoBeard) {
  world.random().init(7);
  Male m = male({3, 4, 5, 2, 3, 4});
  for (GameObject* beard : m.kinds[0]) EXPECT_FALSE(beard->activeSelf());
  for (std::size_t k = 1; k <= 4; ++k) EXPECT_GE(Male::shownIndex(m.kinds[k]), 0) << "kind " << k;
  EXPECT_EQ(Male::shownIndex(m.kinds[1]), m.controller->skinIndex);
  // The light skins are left for the level end to swap in.
  for (GameObject* light : m.kinds[5]) EXPECT_TRUE(light->activeSelf());
}

TEST_F(PassengerClothesTest, EverySkinCanBeDrawnAndNoneOutsideTheList) {
  std::set<int> seen;
  for (int seed = 0; seed < 60; ++seed) {
    world.random().init(seed);
    Male m = male({0, 3, 1, 1, 1, 0});
    ASSERT_GE(m.controller->skinIndex, 0);
    ASSERT_LT(m.controller->skinIndex, 3);
    seen.insert(m.controller->skinIndex);
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(PassengerClothesTest, TheSameSeedDressesTheSameWay) {
  auto outfit = [this](int seed) {
    world.random().init(seed);
    Male m = male({2, 4, 4, 4, 4, 4});
    std::vector<int> shown;
    for (std::size_t k = 1; k <= 4; ++k) shown.push_back(Male::shownIndex(m.kinds[k]));
    return shown;
  };
  EXPECT_EQ(outfit(11), outfit(11));
}

TEST_F(PassengerClothesTest, EmptyListsAndMissingEntriesAreHarmless) {
  Male m = male({0, 0, 0, 0, 0, 0});
  EXPECT_EQ(m.controller->skinIndex, 0);

  GameObject& g = world.createObject("Half-built male");
  auto& c = g.addComponent<MalePassengerController>();
  c.skin = {Ref<GameObject>(), Ref<GameObject>()};
  c.beards = {Ref<GameObject>()};
  c.CloseAllClothes();
  c.RandomizeClothes();
  EXPECT_LT(c.skinIndex, 2);
}

}  // namespace
}  // namespace soak
