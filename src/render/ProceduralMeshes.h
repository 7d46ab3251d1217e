#pragma once
// The game's models, made in code. Each model is low-poly and flat-shaded with
// bright designed colours; parts that a scene recolours (a gate's panel, a
// building's walls, the tub's shell) are white or light so that the material
// colour shows true.

#include <span>

#include "platform/core/MathTypes.h"
#include "render/Mesh.h"
#include "render/MeshCatalogue.h"

namespace soak {

/// Sizes that the drawing of several models shares.
struct ModelSizes {
  static constexpr float kTubRadius = 3.4f;      ///< the tub's outer radius
  static constexpr float kTubRimHeight = 1.55f;  ///< the top of the tub's rim
  static constexpr float kBasinRadius = 2.95f;   ///< the inside of the tub's wall
  static constexpr float kBasinFloor = 0.2f;     ///< the tub's inner floor
  /// A liquid's surface sits at its object's origin at level 0.5 and moves this much per whole
  /// level; its body reaches this far below the surface at level 0.5.
  static constexpr float kLiquidRange = 0.8f;
  static constexpr float kRoadHalfWidth = 9.0f;      ///< half the width of the road's surface
  static constexpr float kStraightRoadLength = 400;  ///< a road without a path runs 0..this along z
};

/// The model a request asks for (never empty: unknown kinds give a small box).
Mesh buildModel(const MeshRequest& request);

/// The road along a centre line given as points with their sideways unit vectors and distances
/// along the line, all in the road object's space.
struct RoadSample {
  Vec3 position;   ///< a point on the centre line
  Vec3 side;       ///< unit vector towards the road's right edge
  float distance;  ///< distance along the line from its start
};
/// The road's surface, kerbs and sides along `samples` (two or more).
Mesh buildRoad(std::span<const RoadSample> samples);

/// A road tile of one unit (top at y = 0) whose lane dashes suit a tile of `width` x `length` in
/// the world.
Mesh buildRoadTile(float width, float length);
/// A kerb block of one unit whose stripes suit a kerb `length` long in the world.
Mesh buildKerb(float length);

/// A zone ring with `filledDegrees` (0..360) of its arc filled, clockwise from the top.
Mesh buildRing(float filledDegrees);

/// A column of water of radius 1 from y = 0 to y = 1: slot 0 is the body, slot 1 the surface.
Mesh buildWaterColumn();

/// The sea under everything: a large flat square of the given half size at height 0.
Mesh buildSea(float halfSize);

}  // namespace soak
