#pragma once
// The animations of the ball games beside the road: the players' idle poses and
// passes, whose ends tell the player the pass is over, and the golfer's swing,
// whose moment of the hit drives the ball.

#include <string_view>

namespace soak {

class World;

/// The ball players' controller: flags "isVolleyIdle", "isTennisIdle", "volleyPass", "tennisPass".
inline constexpr std::string_view kBallPlayerAnimator = "BallPlayer";
/// The golfer's controller: a swing every 6 s that hits the ball 1 s in.
inline constexpr std::string_view kGolferAnimator = "Golfer";

/// Registers the ball games' clips and controllers with the world's animator library.
void registerBallGameAnimations(World& world);

}  // namespace soak
