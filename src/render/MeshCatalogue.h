#pragma once
// Which procedural model a mesh name asks for. Names are read loosely, the way
// a scene author writes them: case does not matter, a trailing number picks a
// variant ("Tub3" is the fourth tub tier) and a known word anywhere in the name
// picks the model ("GolfCar", "CapacityGateBody"). A name with no known word
// gets a small neutral box, so nothing that should be seen is invisible.

#include <string>
#include <string_view>

namespace soak {

/// The procedural models.
enum class MeshKind {
  Unknown,     ///< a small neutral box
  Tub,         ///< the hot tub; variants 0..8 are its tiers
  Water,       ///< a tub-sized pool of water (drawn at a liquid's level)
  Person,      ///< a whole person in swimwear, feet at the origin, 1 unit tall
  Body,        ///< a person's bare body (skin and face), the base the pieces below fit on
  Skin,        ///< details over a Body: nose and ears, with tattoos, freckles or chest hair
  Hat,         ///< clothing pieces that fit on a Body
  Glasses,     ///< sunglasses on a Body's face
  Hair,        ///< hair on a Body's head: short, curly, mohawk, buzz, ponytail or long
  Beard,       ///< stubble, a full beard or a goatee
  Necklace,    ///< a chain, shells, beads or a whistle
  Swimsuit,    ///< swim shorts or trunks
  Banknote,    ///< a note of money, held in a hand
  Road,        ///< the road: along its object's path when it has one, else a tile of one unit
  Kerb,        ///< a red and white kerb block of one unit, striped along its length
  RaisedRoad,  ///< a raised stretch of road, one unit across, long and high
  Roadside,    ///< grass, sand and palm trees along the road
  Gate,        ///< a see-through gate panel in a frame, one unit wide and high
  Wall,        ///< a brick wall block, one unit on every side
  Obstacle,    ///< a traffic cone; variant 1 a pole, 2 a barrier
  Ramp,        ///< a jump ramp rising along +z, one unit wide and long
  Slide,       ///< a water slide trough
  Sign,        ///< a board on a post
  Arch,        ///< the finish arch across a road twenty units wide
  TubFrame,    ///< the frame over a tub of the fanciest tiers
  Heart,       ///< a heart, one unit across
  Umbrella,    ///< a striped beach umbrella
  Lounger,     ///< a sun lounger
  Hut,         ///< a beach hut
  Building,    ///< an island building; "House" and "Mansion" names give the large house
  Zone,        ///< a flat marker disc on the ground, radius 1
  Ring,        ///< a zone ring on the ground, radius 1, filled as an arc
  Island,      ///< a low island of grass on sand, radius 30, top at y = 0
  Car,         ///< a small car
  GolfCar,     ///< a golf car with a canopy
  Pet,         ///< a small dog
  Gem,         ///< a cut gem
  Ball,        ///< a beach ball
  Tree,        ///< a palm tree
  Fountain,    ///< a fountain; its third material slot is the tube of liquid
  Cube,        ///< a unit cube
  Sphere,      ///< a unit sphere
  Cylinder,    ///< a cylinder of radius 0.5 and height 2, centred like a capsule
  Plane,       ///< a flat 10 x 10 square facing up
  Quad,        ///< a flat 1 x 1 square facing -z
  // The course objects' own models (CourseMeshes).
  GateFrame,      ///< posts and a beam around a 9 x 6.5 panel; variant 0 sun, 1 notes, 2 coin
  GatePanel,      ///< a see-through panel one unit wide and high, without a frame
  PolePiece,      ///< a piece of a breakable pole: 0 the foot, 1..3 the shaft, 4 the lamp
  SpinnerPost,    ///< the post a spinner turns on
  SpinnerArms,    ///< a spinner's crossed arms, 3.2 long
  Beam,           ///< a low striped beam on two posts, one unit long
  Sweeper,        ///< a padded block that sweeps across the road
  Railing,        ///< a raised road's side (variant 1: a red and white barrier)
  RaisedDeck,     ///< a raised road one unit across, long and high, its top a slab of its own
  SlideRail,      ///< a slide's overhead rail, one unit along +z (variant 1 a passenger's)
  SlidePost,      ///< a portal carrying the rail, one unit across and high
  SlideTrolley,   ///< the trolley on the rail (variant 1 smaller)
  SlideArm,       ///< the arm the tub hangs from, 9 long
  FountainFloat,  ///< a rubber ring floating in a fountain
};

/// A mesh name read as a model and a variant.
struct MeshRequest {
  MeshKind kind = MeshKind::Unknown;  ///< the model
  int variant = 0;                    ///< the trailing number of the name, 0 without one
  bool large = false;                 ///< a building named as the house
  bool wide = false;                  ///< a big person's piece ("bigman_shorts")
  int style = 0;                      ///< which look of hair, beard, necklace or skin
};

/// Reads a mesh name.
MeshRequest classifyMesh(std::string_view name);

/// The name of a model, for messages and tests.
std::string_view meshKindName(MeshKind kind);

}  // namespace soak
