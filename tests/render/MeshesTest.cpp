/*
 * Builds meshes in memory and checks their geometry, from single models through MeshBuilder
 * shapes, kerbs and road tiles to the joined road strip, and last the library that keeps finished
 * meshes. Indices count from the first vertex of their part, so code that walks a mesh of several
 * parts must add firstVertex before it looks up a vertex. Two helpers carry the longer checks: one
 * for sound triangles and normals, one for faces that lie too close together.
 */
#include <gtest/gtest.h>

#include "render/MeshBuilder.h"
#include "render/MeshLibrary.h"
#include "render/ProceduralMeshes.h"
#include "render/RoadStrip.h"

namespace soak {
namespace {

// A failed ASSERT leaves this helper but not the test that called it, so the remaining models are
// still checked.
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
  // Relies on Unknown and Quad being the ends of the enum; a kind added after Quad would go
  // unchecked. Unknown is included, so even an unrecognised name must yield a drawable model.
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
  // Box and sphere are placed by their middle but the cylinder by its base: it starts at y 0 and
  // is 2 high, so its middle is at y 1.
  const Vec3 centres[] = {{1, 2, 3}, {10, 0, 0}, {-10, 1, 0}};
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const MeshVertex& a = m.vertices[m.indices[i]];
    Vec3 c = a.position;
    // The shapes stand about ten apart and no corner is as far as 3 from its own middle, so this
    // finds the right one.
    const Vec3& centre = glm::length(c - centres[0]) < 3   ? centres[0]
                         : glm::length(c - centres[1]) < 3 ? centres[1]
                                                           : centres[2];
    // On a convex shape an outward normal never points back towards the middle. For the box's top,
    // (0, 1, 0) against a corner offset of (1, 1, 1) gives 1; turned inwards it would give -1.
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
  // A box has 24 vertices, four for each of its six faces, so the second one starts at 24.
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
  // A stripe is about 3 long whatever the kerb's length: 12 / 3 makes 4 stripes, and 1700 / 3
  // comes to 567.
  const Mesh shortKerb = buildKerb(12), longKerb = buildKerb(1700);
  EXPECT_EQ(shortKerb.parts.size(), 4u);  // white, red, white, red
  EXPECT_EQ(shortKerb.vertices.size(), 4u * 24u);
  EXPECT_EQ(longKerb.vertices.size(), 567u * 24u);
  const Mesh shortRoad = buildRoadTile(20, 20), longRoad = buildRoadTile(20, 1700);
  EXPECT_GT(longRoad.vertices.size(), shortRoad.vertices.size() * 30);
  EXPECT_FLOAT_EQ(longRoad.bounds.max().y, shortRoad.bounds.max().y);  // the top stays at 0
}

/// Pairs of faces that would fight for the same pixels: facing the same way, less than
/// `gap` apart, overlapping, and of different colours (or material slots).
int fightingFaces(const Mesh& m, float gap) {
  struct Tri {
    Vec3 a, b, c, n;
    Vec4 colour;
    int slot;
  };
  std::vector<Tri> tris;
  for (const MeshPart& p : m.parts)
    for (std::uint32_t i = 0; i < p.indexCount; i += 3) {
      const std::uint16_t* t = &m.indices[p.firstIndex + i];
      const MeshVertex& a = m.vertices[p.firstVertex + t[0]];
      tris.push_back({a.position, m.vertices[p.firstVertex + t[1]].position,
                      m.vertices[p.firstVertex + t[2]].position, a.normal, a.color, p.slot});
    }
  // Points well inside a triangle, pushed into its plane's neighbour along the normal.
  auto inside = [](const Tri& t, const Vec3& q) {
    // Solves q = a + v * e0 + u * e1 for the two weights. With corners (0,0,0), (1,0,0), (0,1,0)
    // and q at (0.2, 0.3, 0), v is 0.2 and u is 0.3. A triangle without area has no solution and
    // holds no point. The small margin keeps triangles that merely share an edge from counting as
    // overlapping.
    const Vec3 e0 = t.b - t.a, e1 = t.c - t.a, w = q - t.a;
    const float d00 = glm::dot(e0, e0), d01 = glm::dot(e0, e1), d11 = glm::dot(e1, e1);
    const float d20 = glm::dot(w, e0), d21 = glm::dot(w, e1), den = d00 * d11 - d01 * d01;
    if (std::fabs(den) < 1e-12f) return false;
    const float v = (d11 * d20 - d01 * d21) / den, u = (d00 * d21 - d01 * d20) / den;
    return v > 1e-3f && u > 1e-3f && u + v < 1 - 1e-3f;
  };
  int fights = 0;
  for (std::size_t i = 0; i < tris.size(); ++i)
    for (std::size_t j = i + 1; j < tris.size(); ++j) {
      const Tri &s = tris[i], &t = tris[j];
      // 0.999 allows about 2.5 degrees between the normals. Faces back to back give -1 and are
      // passed over, and so are faces of equal colour and slot, where a flicker would not show.
      if (glm::dot(s.n, t.n) < 0.999f || (s.colour == t.colour && s.slot == t.slot)) continue;
      const float apart = glm::dot(t.a - s.a, s.n);
      if (std::fabs(apart) > gap) continue;
      bool overlap = false;
      // Nine points of each triangle, inside it because u + v is at most 0.9, are moved onto the
      // other's plane and tested there. Both directions are needed: a small triangle can lie
      // between all the sample points of a large one.
      for (float u : {0.2f, 0.33f, 0.45f})
        for (float v : {0.2f, 0.33f, 0.45f}) {
          const Vec3 q = s.a + (s.b - s.a) * u + (s.c - s.a) * v;
          overlap |= inside(t, q + s.n * apart);
          const Vec3 r = t.a + (t.b - t.a) * u + (t.c - t.a) * v;
          overlap |= inside(s, r - s.n * apart);
        }
      fights += overlap;
    }
  return fights;
}

TEST(MeshesTest, NoFacesOfTheBannerOrTheRoadFightForTheSameDepth) {
  EXPECT_EQ(fightingFaces(buildModel(classifyMesh("bonus_arch")), 0.05f), 0) << "the banner";
  // Two pieces with a bend of about ten degrees. They are 20.4 long but their middles are about 20
  // apart, so they overlap at the joint, where faces could clash.
  const RoadPiece bend[] = {{{0, 0, 10}, {0, 0, 1}, 20, 20.4f},
                            {{1.7f, 0, 29.9f}, {0.17f, 0, 0.985f}, 20, 20.4f}};
  for (const Mesh& m : buildRoadStrip(bend)) EXPECT_EQ(fightingFaces(m, 0.05f), 0) << "the road";
}

TEST(MeshesTest, TheLibraryMakesEachMeshOnce) {
  MeshLibrary lib;
  const Mesh& a = lib.model("Tub3");
  const Mesh& b = lib.model("Tub3");
  EXPECT_EQ(&a, &b);
  EXPECT_NE(&lib.model("Tub4"), &a);
  // 91 and 89 both go to 90, so they share one ring.
  EXPECT_EQ(&lib.ring(91), &lib.ring(89));  // rings are kept per five degrees
  // Tile sizes are rounded before the lookup too, so a difference of 0.2 in 1700 does not build a
  // second mesh.
  EXPECT_EQ(&lib.tile(MeshKind::Kerb, {0.4f, 0.1f, 1700}),
            &lib.tile(MeshKind::Kerb, {0.4f, 0.1f, 1700.2f}));
  EXPECT_EQ(lib.request("tub_tier_7").variant, 7);
}

}  // namespace
}  // namespace soak
