#pragma once
// A road laid as straight pieces one after another, each turned to follow a bend,
// drawn as one strip. At every joint the two pieces meet on the line that halves
// the angle between them, so a bend shows no wedge of sea on its outside and no
// stepped kerb on its inside. The strip carries the surface with its lane dashes,
// red and white kerbs, and a beach on both sides that slopes into the sea: the
// ground the roadside scenery stands on.

#include <span>
#include <vector>

#include "platform/core/MathTypes.h"
#include "render/Mesh.h"

namespace soak {

/// One straight piece of road, in the space the strip is built in.
struct RoadPiece {
  Vec3 centre{0, 0, 0};   ///< the middle of its surface
  Vec3 forward{0, 0, 1};  ///< unit vector along it, level with the ground
  float width = 20;       ///< edge to edge
  float length = 20;      ///< end to end
};

/// The strip's cross-section beyond the road's edge, in the strip's units.
struct RoadStripSizes {
  static constexpr float kKerbInside = 0.45f;   ///< the kerb reaches this far onto the road
  static constexpr float kKerbOutside = 0.15f;  ///< and this far past its edge
  static constexpr float kKerbHeight = 0.12f;   ///< the kerb's top above the road
  static constexpr float kGrass = 2.6f;         ///< a band of grass from the edge out to this
  static constexpr float kBeach = 21.0f;     ///< then sand out to this, level with the road: room
                                             ///< for the scenery and the ball games behind it
  static constexpr float kBank = 22.5f;      ///< where the bank reaches below the sea
  static constexpr float kBankDepth = 1.8f;  ///< how far below the road the bank goes
  static constexpr float kCell = 5.0f;    ///< kerb blocks and lane dashes come in cells this long
  static constexpr float kChunk = 60.0f;  ///< the strip is cut into meshes about this long
};

/// The strip along `pieces`, in their space, as meshes of about RoadStripSizes::kChunk each
/// (so that the drawing leaves out what is out of view). Material slots: 0 the surface, 1 the
/// lane dashes, 2 the kerbs, 3 the beach. Consecutive pieces whose ends do not meet are not
/// bridged: the strip ends at the one and starts again at the next.
std::vector<Mesh> buildRoadStrip(std::span<const RoadPiece> pieces);

}  // namespace soak
