#include <gtest/gtest.h>

#include "render/MeshBuilder.h"
#include "render/MeshLibrary.h"
#include "render/ProceduralMeshes.h"

namespace soak {
namespace {

void expectWellFormed(const Mesh& m, const std::string& what) {
  ASSERT_FALSE(m.parts.empty()) << what;
  for (const MeshPart& p : m.parts) {
    EXPECT_GT(p.indexCount, 0u) << what;
    EXPECT_EQ(p.indexCount % 3, 0u) << what;
    for (std::uint32_t i = 0; i < p.indexCount; ++i)
      ASSERT_LT(m.indices[p.firstIndex + i], p.vertexCount) << what;
  }
  for (const MeshVertex& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << what;
  EXPECT_GT(m.radius, 0) << what;
}

TEST(MeshesTest, EveryModelIsMadeWithTrianglesAndUnitNormals) {
  for (int k = static_cast<int>(MeshKind::Unknown); k <= static_cast<int>(MeshKind::Quad); ++k) {
    MeshRequest r;
    r.kind = static_cast<MeshKind>(k);
    for (int variant : {0, 1, 8}) {
      r.variant = variant;
      expectWellFormed(buildModel(r), std::string(meshKindName(r.kind)) + std::to_string(variant));
    }
  }
}

TEST(MeshesTest, ClosedShapesFaceOutwards) {
  MeshBuilder b;
  b.box({1, 2, 3}, {2, 2, 2})
      .sphere({10, 0, 0}, {1, 1, 1}, 4, 6)
      .cylinder({-10, 0, 0}, 1, 0.5f, 2, 7);
  const Mesh m = b.finish();
  const Vec3 centres[] = {{1, 2, 3}, {10, 0, 0}, {-10, 1, 0}};
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const MeshVertex& a = m.vertices[m.indices[i]];
    Vec3 c = a.position;
    const Vec3& centre = glm::length(c - centres[0]) < 3   ? centres[0]
                         : glm::length(c - centres[1]) < 3 ? centres[1]
                                                           : centres[2];
    EXPECT_GT(glm::dot(a.normal, c - centre), -1e-4f);
  }
  EXPECT_NEAR(m.bounds.min().x, -11.0f, 0.1f);  // polygons stay inside their circles
  EXPECT_NEAR(m.bounds.max().x, 11.0f, 0.2f);
  EXPECT_EQ(m.bounds.max().y, 3.0f);
}

TEST(MeshesTest, AChangeOfSlotStartsANewPart) {
  MeshBuilder b;
  b.slot(0).box({0, 0, 0}, {1, 1, 1}).slot(2).box({2, 0, 0}, {1, 1, 1}).slot(5);
  const Mesh m = b.finish();
  ASSERT_EQ(m.parts.size(), 2u);  // the empty last part is dropped
  EXPECT_EQ(m.parts[1].slot, 2);
  EXPECT_EQ(m.parts[1].firstVertex, 24u);
}

TEST(MeshesTest, PeoplesPiecesFitTheSameFrame) {
  for (const char* name :
       {"man_body", "man_hair_mohawk", "man_shorts", "man_beard_full", "man_necklace_shells",
        "man_skin_tattooed", "bigman_body", "bigman_shorts", "Hat1", "Glasses"}) {
    const Mesh m = buildModel(classifyMesh(name));
    EXPECT_GE(m.bounds.min().y, -0.01f) << name;
    EXPECT_LE(m.bounds.max().y, 1.12f) << name;
    EXPECT_LE(m.bounds.max().x, 0.4f) << name;
  }
  EXPECT_GT(buildModel(classifyMesh("bigman_body")).bounds.size.x,
            buildModel(classifyMesh("man_body")).bounds.size.x);
}

TEST(MeshesTest, StripesKeepTheirLengthOnLongTiles) {
  const Mesh shortKerb = buildKerb(12), longKerb = buildKerb(1700);
  EXPECT_EQ(shortKerb.parts.size(), 4u);  // white, red, white, red
  EXPECT_EQ(shortKerb.vertices.size(), 4u * 24u);
  EXPECT_EQ(longKerb.vertices.size(), 567u * 24u);
  const Mesh shortRoad = buildRoadTile(20, 20), longRoad = buildRoadTile(20, 1700);
  EXPECT_GT(longRoad.vertices.size(), shortRoad.vertices.size() * 30);
  EXPECT_FLOAT_EQ(longRoad.bounds.max().y, shortRoad.bounds.max().y);  // the top stays at 0
}

TEST(MeshesTest, TheLibraryMakesEachMeshOnce) {
  MeshLibrary lib;
  const Mesh& a = lib.model("Tub3");
  const Mesh& b = lib.model("Tub3");
  EXPECT_EQ(&a, &b);
  EXPECT_NE(&lib.model("Tub4"), &a);
  EXPECT_EQ(&lib.ring(91), &lib.ring(89));  // rings are kept per five degrees
  EXPECT_EQ(&lib.tile(MeshKind::Kerb, {0.4f, 0.1f, 1700}),
            &lib.tile(MeshKind::Kerb, {0.4f, 0.1f, 1700.2f}));
  EXPECT_EQ(lib.request("tub_tier_7").variant, 7);
}

}  // namespace
}  // namespace soak
