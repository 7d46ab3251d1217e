#pragma once
// Walks its object across the walkable areas towards a destination.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/WalkableRegion.h"

namespace soak {

template <class C>
class TypeBuilder;

class NavArea;

/// Moves its object over the walkable ground of the area it stands on, in the
/// every-frame callback with game time: along a path of straight lines (round
/// the corners of the area where a straight line would leave it) towards the
/// destination, speeding up and slowing down at `acceleration`, braking so as
/// to stop `stoppingDistance` short of the destination, and turning about the
/// vertical axis towards its velocity at `angularSpeed`. The object is kept on
/// the ground: at the area's height and never outside it. Distances are
/// measured in the ground plane. A disabled agent does not move, and its
/// velocity reads zero. With no walkable area in play the agent stands still.
class NavAgent : public Component {
  SOAK_COMPONENT(NavAgent)

  NavAgent() = default;

  /// Sets the target; the path is planned at once. The destination becomes the
  /// nearest walkable point of the agent's area. Returns false (and keeps the
  /// old destination) when there is no walkable area for the agent.
  bool setDestination(const Vec3& target);
  /// The walkable point aimed at (valid while `hasDestination()`).
  const Vec3& destination() const { return destination_; }
  bool hasDestination() const { return hasDestination_; }
  /// Forgets the destination; the agent brakes to a stop.
  void resetPath();

  /// Top speed, units per second (3.5 by default).
  float speed() const { return speed_; }
  /// Rate of change of velocity, units per second squared (8 by default).
  float acceleration() const { return acceleration_; }
  /// Turning speed, degrees per second (120 by default).
  float angularSpeed() const { return angularSpeed_; }
  /// How far short of the destination the agent stops (0 by default).
  float stoppingDistance() const { return stoppingDistance_; }
  // Each setter throws std::invalid_argument for a negative or non-finite value.
  /// Sets the top speed.
  void setSpeed(float speed);
  /// Sets the acceleration (0 leaves the agent unable to move).
  void setAcceleration(float acceleration);
  /// Sets the turning speed.
  void setAngularSpeed(float degreesPerSecond);
  /// Sets the stopping distance.
  void setStoppingDistance(float distance);

  /// Current velocity in the ground plane (y is 0).
  Vec3 velocity() const { return velocity_; }
  /// Overrides the velocity (its y is dropped); steering carries on from it next frame.
  void setVelocity(const Vec3& velocity);
  /// Length of the path still to walk to the destination; 0 without one.
  float remainingDistance() const { return remaining_; }
  /// Slack in reaching the stopping distance (a millimetre), so that an agent comes to rest.
  static constexpr float kArriveTolerance = 1e-3f;
  /// True when the agent has a destination and stands within stopping distance of it.
  bool arrived() const {
    return hasDestination_ && remaining_ <= stoppingDistance_ + kArriveTolerance;
  }

  /// A stopped agent keeps its destination but brakes to a stand.
  bool isStopped() const { return stopped_; }
  /// Stops or releases the agent.
  void setStopped(bool stopped) { stopped_ = stopped; }

  /// Turns the object towards its velocity (on by default).
  bool updateRotation = true;
  /// Which area kinds the agent may walk on.
  std::uint32_t areaMask = NavSystem::kAllAreas;

  /// Moves the object at once to the nearest walkable point of `point`, with no
  /// velocity, re-planning towards the destination. Returns false (and changes
  /// nothing) when there is no walkable area.
  bool warp(const Vec3& point);
  /// The turning points still ahead, ending with the destination.
  std::vector<Vec3> corners() const;

  /// Re-plans from wherever the object was carried while the agent was off.
  void onEnabled() override;
  /// Drops the velocity to zero.
  void onDisabled() override;
  /// Walks one frame (see the class comment).
  void onUpdate() override;

  /// Registers what scene files and the driver reach by name.
  static void reflect(TypeBuilder<NavAgent>& t);

 private:
  NavArea* ground(const Vec3& at, Vec3* onGround) const;
  void plan(NavArea& area, const Vec3& from);
  double pathLength(WalkableRegion::Point from) const;

  float speed_ = 3.5f;
  float acceleration_ = 8;
  float angularSpeed_ = 120;
  float stoppingDistance_ = 0;
  bool stopped_ = false;

  bool hasDestination_ = false;
  Vec3 requested_{0, 0, 0};
  Vec3 destination_{0, 0, 0};
  Vec3 velocity_{0, 0, 0};
  float remaining_ = 0;
  bool needsPlan_ = false;
  Ref<NavArea> plannedOn_;
  std::vector<WalkableRegion::Point> path_;
  std::size_t next_ = 0;
};

}  // namespace soak
