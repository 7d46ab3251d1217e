/*
 * Feeds mesh names to classifyMesh() and checks the kind, variant number and size flag it reads
 * from them.
 */
#include "render/MeshCatalogue.h"

#include <gtest/gtest.h>

namespace soak {
namespace {

TEST(MeshCatalogueTest, NamesPickModelsAndVariants) {
  struct Case {
    const char* name;
    MeshKind kind;
    int variant;
  };
  // The number at the end is read whole, so Hat12 is variant 12 and not 2, and a name without one
  // gets 0. Where a name holds several words one must win: TubWater is water, not a tub. Unmatched
  // and empty names give Unknown.
  const Case cases[] = {
      {"Tub3", MeshKind::Tub, 3},
      {"hottub_8", MeshKind::Tub, 8},
      {"Road", MeshKind::Road, 0},
      {"RoadSide2", MeshKind::Roadside, 2},
      {"UpRoad", MeshKind::RaisedRoad, 0},
      {"Mansion", MeshKind::Building, 0},
      {"Woman1", MeshKind::Person, 1},
      {"Barrier", MeshKind::Obstacle, 0},
      {"Barbeque", MeshKind::Building, 0},
      {"GolfCar", MeshKind::GolfCar, 0},
      {"CapacityGateBody", MeshKind::Gate, 0},
      {"ZoneRing", MeshKind::Ring, 0},
      {"TubWater", MeshKind::Water, 0},
      {"Hat12", MeshKind::Hat, 12},
      {"something else", MeshKind::Unknown, 0},
      {"", MeshKind::Unknown, 0},
  };
  for (const Case& c : cases) {
    MeshRequest r = classifyMesh(c.name);
    EXPECT_EQ(meshKindName(r.kind), meshKindName(c.kind)) << c.name;
    EXPECT_EQ(r.variant, c.variant) << c.name;
  }
  EXPECT_TRUE(classifyMesh("House").large);
  EXPECT_FALSE(classifyMesh("Bar").large);
}

}  // namespace
}  // namespace soak
