/*
 * Plays a gem payout in two steps: scatter creates the copies, sends each to a random free place
 * and returns them, and flyTo later takes that list, moves the gems to the balance and destroys
 * them on arrival.
 */
#include "screens/GemBurst.h"

#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace soak::gem_burst {

// A distance of exactly kSpacing is accepted, and an empty list accepts any place.
bool canPlace(const std::vector<Vec3>& positions, const Vec3& candidate) {
  for (const Vec3& p : positions)
    if (mathf::distance(p, candidate) < kSpacing) return false;
  return true;
}

std::vector<Ref<GameObject>> scatter(World& world, const GameObject& gem, GameObject* parent,
                                     const Vec3& from) {
  std::vector<Ref<GameObject>> gems;
  for (int i = 0; i < kGems; ++i) {
    GameObject& copy = world.instantiate(gem, parent);
    copy.transform().setPosition(from);
    copy.transform().setLocalScale(Vec3(0.5f, 0.5f, 0.5f));
    gems.emplace_back(&copy);
  }
  // Slots not yet placed hold the origin, the screen corner, away from the buttons.
  std::vector<Vec3> placed(kGems, Vec3(0, 0, 0));
  Random& random = world.random();
  for (std::size_t i = 0; i < gems.size(); ++i) {
    Vec3 candidate;
    // Draws again until the place is clear of every entry in the list, including the slots still
    // at the origin.
    do {
      const float dx = random.range(-kSpread, kSpread);
      const float dy = random.range(-kSpread, kSpread);
      candidate = Vec3(from.x - dx, from.y - dy, from.z);
    } while (!canPlace(placed, candidate));
    tweenMove(*gems[i], candidate, 0.3f + random.range(0.0f, 0.3f));
    placed[i] = candidate;
  }
  return gems;
}

void flyTo(World& world, const std::vector<Ref<GameObject>>& gems, const Vec3& to) {
  World* w = &world;
  for (const Ref<GameObject>& gem : gems) {
    if (!gem) continue;
    // The callback runs after the flight, so it holds its own reference and tests it before
    // destroying the gem.
    Ref<GameObject> g = gem;
    tweenMove(*gem, to, 0.5f).onComplete([g, w] {
      if (g) w->destroy(*g);
    });
  }
}

}  // namespace gem_burst
