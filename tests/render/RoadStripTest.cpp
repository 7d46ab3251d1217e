#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "StripProbe.h"
#include "render/RoadStrip.h"

namespace soak {
namespace {

/// A road bending right along a circle of radius `radius` about (radius, 0, 0), laid the way
/// levels lay it: straight pieces `piece` long centred on the curve, each turned to the curve's
/// direction at its middle and made 0.4 longer so that neighbours overlap.
struct Bend {
  float radius;
  float piece = 20;
  float length;

  Vec3 at(float s, float x) const {
    const float a = s / radius;
    const Vec3 middle(radius - radius * std::cos(a), 0, radius * std::sin(a));
    const Vec3 right(std::cos(a), 0, -std::sin(a));
    return middle + right * x;
  }
  Vec3 forward(float s) const {
    const float a = s / radius;
    return {std::sin(a), 0, std::cos(a)};
  }
  std::vector<RoadPiece> pieces() const {
    std::vector<RoadPiece> out;
    for (float s = 0; s + 1e-3f < length; s += piece)
      out.push_back({at(s + piece / 2, 0), forward(s + piece / 2), 20, piece + 0.4f});
    return out;
  }
};

TEST(RoadStripTest, ABendIsOneUnbrokenRoadWithItsKerbsAndBeaches) {
  // From a gentle bend to the tightest one a level may have.
  for (const Bend bend : {Bend{300, 20, 160}, Bend{60, 20, 120}, Bend{30, 20, 80}}) {
    const std::vector<Mesh> strip = buildRoadStrip(bend.pieces());
    ASSERT_FALSE(strip.empty());
    const std::string what = "radius " + std::to_string(bend.radius);
    int holes = 0, kerbGaps = 0, beachGaps = 0;
    for (float s = bend.piece / 2; s < bend.length - bend.piece / 2; s += 0.5f) {
      for (float x = -9.5f; x <= 9.5f; x += 0.5f)
        holes += !covered(strip, bend.at(s, x), {0, 1}, 0);
      for (float x : {-9.8f, 9.8f})
        kerbGaps += !covered(strip, bend.at(s, x), {2}, RoadStripSizes::kKerbHeight);
      // Where the roadside scenery stands, fifteen units from the middle.
      for (float x : {-15.0f, 15.0f}) beachGaps += !covered(strip, bend.at(s, x), {3}, 0);
    }
    EXPECT_EQ(holes, 0) << what;
    EXPECT_EQ(kerbGaps, 0) << what;
    EXPECT_EQ(beachGaps, 0) << what;
  }
}

TEST(RoadStripTest, PiecesThatDoNotMeetAreNotBridged) {
  std::vector<RoadPiece> pieces = {{{0, 0, 10}, {0, 0, 1}, 20, 20},
                                   {{0, 0, 50}, {0, 0, 1}, 20, 20}};
  const std::vector<Mesh> strip = buildRoadStrip(pieces);
  EXPECT_TRUE(covered(strip, {0, 0, 10}, {0, 1}, 0));
  EXPECT_TRUE(covered(strip, {0, 0, 50}, {0, 1}, 0));
  EXPECT_FALSE(covered(strip, {0, 0, 30}, {0, 1}, 0)) << "the gap stays open";
  // Pieces without a length, a width or a direction are left out; nothing at all is no strip.
  pieces.push_back({{0, 0, 90}, {0, 1, 0}, 20, 20});
  pieces.push_back({{0, 0, 90}, {0, 0, 1}, 20, 0});
  pieces.push_back({{0, 0, 90}, {0, 0, 1}, 0, 20});
  EXPECT_FALSE(covered(buildRoadStrip(pieces), {0, 0, 90}, {0, 1, 2, 3}, 0));
  EXPECT_TRUE(buildRoadStrip({}).empty());
}

TEST(RoadStripTest, ALongRoadIsCutIntoShortMeshesThatMeet) {
  // A straight level's one long piece: short meshes let what is out of view be left out.
  const RoadPiece road{{0, 0, 940}, {0, 0, 1}, 20, 1920};
  const std::vector<Mesh> strip = buildRoadStrip({&road, 1});
  ASSERT_GT(strip.size(), 20u);
  std::size_t vertices = 0;
  for (const Mesh& m : strip) {
    EXPECT_LE(m.bounds.size.z, RoadStripSizes::kChunk * 1.2f);
    vertices += m.vertices.size();
  }
  for (float z = -19; z < 1899; z += 0.7f) ASSERT_TRUE(covered(strip, {3, 0, z}, {0, 1}, 0)) << z;
  // Cheap to draw: fewer corners for each unit of road than its pieces drawn one by one with
  // their kerbs (about nineteen).
  EXPECT_LT(static_cast<float>(vertices) / 1920.0f, 15.0f);
}

TEST(RoadStripTest, NoCornerLiesOnAnotherFacesEdge) {
  // Such a corner leaves a hairline of sparkles along the edge, the sea showing through.
  const Bend bend{120, 20, 100};
  const std::vector<Mesh> strip = buildRoadStrip(bend.pieces());
  ASSERT_GE(strip.size(), 2u);
  std::vector<Vec3> corners;
  std::vector<std::pair<Vec3, Vec3>> edges;
  for (std::size_t c = 0; c < 2; ++c)  // two meshes that meet
    for (const MeshPart& part : strip[c].parts)
      for (std::uint32_t i = 0; i < part.indexCount; i += 3) {
        const std::uint16_t* t = &strip[c].indices[part.firstIndex + i];
        Vec3 p[3];
        for (int k = 0; k < 3; ++k) p[k] = strip[c].vertices[part.firstVertex + t[k]].position;
        for (int k = 0; k < 3; ++k) {
          corners.push_back(p[k]);
          edges.emplace_back(p[k], p[(k + 1) % 3]);
        }
      }
  int onEdges = 0;
  for (const auto& [a, b] : edges) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 < 1e-8f) continue;
    for (const Vec3& p : corners) {
      const float t = glm::dot(p - a, ab) / len2;
      if (t <= 1e-3f || t >= 1 - 1e-3f) continue;
      onEdges += glm::length(a + ab * t - p) < 1e-3f;
    }
  }
  EXPECT_EQ(onEdges, 0);
}

TEST(RoadStripTest, TheKerbsAlternateRedAndWhiteAndTheDashesComeAndGo) {
  const RoadPiece road{{0, 0, 24}, {0, 0, 1}, 20, 48};
  const std::vector<Mesh> strip = buildRoadStrip({&road, 1});
  auto colourAt = [&](float x, float z, int slot, float y) {
    for (const Mesh& m : strip)
      for (const MeshPart& part : m.parts) {
        if (part.slot != slot) continue;
        for (std::uint32_t i = 0; i < part.indexCount; i += 3) {
          const std::uint16_t* t = &m.indices[part.firstIndex + i];
          const MeshVertex& a = m.vertices[part.firstVertex + t[0]];
          if (a.normal.y > 0.99f && std::fabs(a.position.y - y) < 1e-3f &&
              inTriangle({x, 0, z}, a.position, m.vertices[part.firstVertex + t[1]].position,
                         m.vertices[part.firstVertex + t[2]].position))
            return a.color;
        }
      }
    return Vec4(-1);
  };
  const float h = RoadStripSizes::kKerbHeight, cell = RoadStripSizes::kCell;
  const Vec4 first = colourAt(9.8f, cell * 0.5f, 2, h), second = colourAt(9.8f, cell * 1.5f, 2, h);
  EXPECT_GE(first.x, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(first, colourAt(9.8f, cell * 2.5f, 2, h));
  const float lane = 10.0f / 3.0f;
  EXPECT_GE(colourAt(lane, cell * 0.5f, 1, 0).x, 0) << "a dash";
  EXPECT_LT(colourAt(lane, cell * 1.5f, 1, 0).x, 0) << "no dash";
  EXPECT_LT(colourAt(lane, cell * 0.5f, 0, 0).x, 0) << "no surface under the dash";
}

}  // namespace
}  // namespace soak
