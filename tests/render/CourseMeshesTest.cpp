// The course objects' mesh names pick their own models, not the models whose words they
// contain (a pole's piece is not a traffic cone, a slide's arm is not a slide), and every
// one of those models is made of whole, outward-lit triangles.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "render/CourseMeshes.h"
#include "render/MeshCatalogue.h"
#include "render/ProceduralMeshes.h"

namespace soak {
namespace {

TEST(CourseMeshesTest, CourseNamesPickTheirOwnModels) {
  struct Case {
    const char* name;
    MeshKind kind;
    int variant;
  };
  const Case cases[] = {
      {"capacity_gate1", MeshKind::Gate, 1},
      {"tan_gate_frame", MeshKind::GateFrame, 0},  // not the tub's frame
      {"activity_gate_frame2", MeshKind::GateFrame, 2},
      {"tan_gate_panel", MeshKind::GatePanel, 0},
      {"pole_piece0", MeshKind::PolePiece, 0},  // not a cone
      {"pole_piece4", MeshKind::PolePiece, 4},
      {"Pole", MeshKind::Obstacle, 0},
      {"spinner_post", MeshKind::SpinnerPost, 0},
      {"spinner_arms", MeshKind::SpinnerArms, 0},
      {"low_beam", MeshKind::Beam, 0},
      {"sweeper", MeshKind::Sweeper, 0},
      {"railing1", MeshKind::Railing, 1},
      {"raised_deck", MeshKind::RaisedDeck, 0},
      {"raised_road", MeshKind::RaisedRoad, 0},
      {"jump_ramp1", MeshKind::Ramp, 1},
      {"slide_rail1", MeshKind::SlideRail, 1},
      {"slide_post", MeshKind::SlidePost, 0},
      {"slide_trolley", MeshKind::SlideTrolley, 0},
      {"slide_arm", MeshKind::SlideArm, 0},  // not a slide
      {"slide", MeshKind::Slide, 0},
      {"fountain_float3", MeshKind::FountainFloat, 3},  // not a whole fountain
      {"fountain", MeshKind::Fountain, 0},
      {"deckchair", MeshKind::Lounger, 0},
  };
  for (const Case& c : cases) {
    const MeshRequest r = classifyMesh(c.name);
    EXPECT_EQ(meshKindName(r.kind), meshKindName(c.kind)) << c.name;
    EXPECT_EQ(r.variant, c.variant) << c.name;
  }
}

TEST(CourseMeshesTest, EveryCourseModelIsMadeOfTrianglesWithUnitNormals) {
  for (int k = 0; k <= static_cast<int>(MeshKind::FountainFloat); ++k) {
    const auto kind = static_cast<MeshKind>(k);
    if (!isCourseModel(kind)) continue;
    for (int variant = 0; variant < 5; ++variant) {
      MeshRequest r;
      r.kind = kind;
      r.variant = variant;
      const Mesh m = buildModel(r);
      SCOPED_TRACE(std::string(meshKindName(kind)) + " " + std::to_string(variant));
      ASSERT_GT(m.triangleCount(), 0u);
      EXPECT_EQ(m.indices.size() % 3, 0u);
      for (const MeshPart& part : m.parts)
        for (std::uint32_t i = 0; i < part.indexCount; ++i)
          ASSERT_LT(m.indices[part.firstIndex + i], part.vertexCount);
      for (const MeshVertex& v : m.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
      EXPECT_GT(m.radius, 0.0f);
    }
  }
  // Anything else is not made here.
  MeshRequest tub;
  tub.kind = MeshKind::Tub;
  EXPECT_FALSE(isCourseModel(MeshKind::Tub));
  EXPECT_EQ(buildCourseModel(tub).triangleCount(), 0u);
}

TEST(CourseMeshesTest, PolePiecesStackIntoOnePole) {
  // Each piece stands 1.2 high from its origin, so that pieces placed 1.2 apart meet.
  for (int v = 1; v <= 3; ++v) {
    MeshRequest r;
    r.kind = MeshKind::PolePiece;
    r.variant = v;
    const Mesh m = buildModel(r);
    const float bottom = m.bounds.center.y - m.bounds.size.y / 2;
    const float top = m.bounds.center.y + m.bounds.size.y / 2;
    EXPECT_NEAR(bottom, 0.0f, 1e-4f) << v;
    EXPECT_NEAR(top, 1.2f, 1e-4f) << v;
  }
}

}  // namespace
}  // namespace soak
