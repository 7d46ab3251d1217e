#pragma once
// The burst of gem images that pays a level's earning: the gems spring out around
// a button, land apart from one another, then fly to the balance and go. The game
// controller's multiplier reward and the level-completed screen's no-thanks path
// both show it.

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"

namespace soak {

class World;

namespace gem_burst {

/// Gem images in one burst.
inline constexpr int kGems = 16;
/// Two gems land at least this far apart.
inline constexpr float kSpacing = 60;
/// Gems land at most this far from the button on either axis.
inline constexpr float kSpread = 200;

/// Whether `candidate` lies at least kSpacing from every one of `positions`.
bool canPlace(const std::vector<Vec3>& positions, const Vec3& candidate);

/// Makes kGems copies of `gem` under `parent` at `from` and sends each to a place of
/// its own around it.
std::vector<Ref<GameObject>> scatter(World& world, const GameObject& gem, GameObject* parent,
                                     const Vec3& from);

/// Sends the gems still there to `to`, where each is destroyed.
void flyTo(World& world, const std::vector<Ref<GameObject>>& gems, const Vec3& to);

}  // namespace gem_burst
}  // namespace soak
