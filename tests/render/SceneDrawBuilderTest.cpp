/*
 * Builds small worlds, draws them with the fixture's frame builder and checks the corners that
 * land in the solid and see-through batches rather than any pixels. A test often takes a baseline
 * frame, changes one thing and builds again, so the difference in counts, positions or colours
 * comes from that change. The solid batch also holds the sea, so checks subtract its corners or
 * filter by height and distance. Blobs are picked out of the see-through quads by their soft edge.
 * Near the end a builder kept across frames is compared byte for byte with a new one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "RenderFixture.h"
#include "platform/graphics/LiquidEffect.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/graphics/TextLabel3D.h"
#include "render/RoadStrip.h"

namespace soak {
namespace {

using SceneDrawBuilderTest = RenderFixture;

// Measures from x = 0, not from an object's own middle: something centred there gives half its
// width, something set aside gives its offset plus half its width. With no corner inside the
// limits the result is 0.
float opaqueExtentX(const DrawList& list) {
  // The sea is far wider than anything else; look only near the middle.
  float m = 0;
  for (const SolidVertex& v : list.opaque.vertices)
    if (std::fabs(v.x) < 200 && v.y > -1.0f) m = std::max(m, std::fabs(v.x));
  return m;
}

TEST_F(SceneDrawBuilderTest, WithoutAMainCameraOnlyTheCanvasIsDrawn) {
  // The object keeps its tag and stays active; the component alone is switched off. The cube would
  // be in view otherwise, and with no camera even the sea is missing from the solid batch.
  camera->setEnabled(false);
  place("Cube", {0, 0, 5});
  const DrawList& list = build();
  EXPECT_FALSE(list.hasCamera);
  EXPECT_TRUE(list.opaque.empty());
  EXPECT_TRUE(list.transparent.empty());
}

TEST_F(SceneDrawBuilderTest, DrawsWhatIsInViewAndLeavesOutWhatIsNot) {
  // An empty world already has corners in the solid batch, so later counts are taken relative to
  // this one.
  const std::size_t seaOnly = build().opaque.vertices.size();
  place("Cube", {0, 0, 5});
  DrawList& inView = build();
  EXPECT_EQ(inView.opaque.vertices.size(), seaOnly + 24);  // a cube: six faces of four corners
  EXPECT_EQ(inView.culled, 0);
  // The camera stands at z = -10 and sees the cube at z = 5, so z = -40 is 30 units behind it. The
  // first cube must still be drawn while the culled count goes from 0 to 1.
  place("Cube", {0, 0, -40});  // behind the camera
  DrawList& behind = build();
  EXPECT_EQ(behind.opaque.vertices.size(), seaOnly + 24);
  EXPECT_EQ(behind.culled, 1);
}

TEST_F(SceneDrawBuilderTest, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
  // Three ways of not being drawn share one check: a renderer switched off, an object switched off
  // and an empty mesh name. Any of them adding a corner would break the equality at the end.
  const std::size_t seaOnly = build().opaque.vertices.size();
  MeshRenderer& off = place("Cube", {0, 0, 5});
  off.setEnabled(false);
  MeshRenderer& hidden = place("Cube", {1, 0, 5});
  hidden.gameObject().setActive(false);
  place("", {2, 0, 5});  // no mesh named: nothing to draw
  EXPECT_EQ(build().opaque.vertices.size(), seaOnly);
}

TEST_F(SceneDrawBuilderTest, UnknownMeshNamesDrawASmallBox) {
  const std::size_t seaOnly = build().opaque.vertices.size();
  place("no such model", {0, 0, 5});
  DrawList& list = build();
  EXPECT_EQ(list.opaque.vertices.size(), seaOnly + 24);
  // The box stands at x = 0, so an extent of 0.26 means it is at most 0.52 wide.
  EXPECT_LE(opaqueExtentX(list), 0.26f);
}

TEST_F(SceneDrawBuilderTest, SeeThroughSurfacesAreSortedBackToFront) {
  place("Cube", {0, 0, 5}, {1, 0, 0, 0.5f}, true);
  place("Cube", {0, 0, 30}, {0, 0, 1, 0.5f}, true);
  place("Cube", {0, 0, 15}, {0, 1, 0, 1}, false);
  DrawList& list = build();
  // Two see-through cubes of 24 corners make 48; the green one has full alpha and no flag, so it
  // goes to the solid batch.
  ASSERT_EQ(list.transparent.vertices.size(), 48u);
  // The near cube was placed first, so drawing in order of creation would fail here. The limit of
  // 25 lies between the cubes at z = 5 and z = 30.
  EXPECT_GT(list.transparent.vertices.front().z, 25.0f);  // the far one first
  EXPECT_LT(list.transparent.vertices.back().z, 10.0f);
  // A colour with alpha below one is see-through even without the flag.
  place("Cube", {3, 0, 10}, {1, 1, 1, 0.4f}, false);
  // A third see-through cube brings the count to 48 + 24 = 72.
  EXPECT_EQ(build().transparent.vertices.size(), 72u);
}

TEST_F(SceneDrawBuilderTest, MaterialColourTintsTheDesignedColour) {
  place("Cube", {0, 0, 5}, {1, 0, 0, 1});
  DrawList& list = build();
  // The last corner belongs to the cube because the sea's corners come before it in the batch;
  // drawing the sea later would make this read the wrong thing.
  const SolidVertex& v = list.opaque.vertices.back();
  // Red is the lowest byte and alpha the highest. Shading may darken the red, hence a loose lower
  // limit, but a tint without green or blue must leave those at exactly zero.
  EXPECT_GT(v.rgba & 0xFFu, 60u);           // red
  EXPECT_EQ((v.rgba >> 8) & 0xFFu, 0u);     // no green
  EXPECT_EQ((v.rgba >> 16) & 0xFFu, 0u);    // no blue
  EXPECT_EQ((v.rgba >> 24) & 0xFFu, 255u);  // opaque
}

TEST_F(SceneDrawBuilderTest, AFillPlaneCutsABuildingAndShowsTheRestAsAGhost) {
  MeshRenderer& r = place("Building", {0, 0, 20});
  r.material().setShader("Custom/BuildingFill");
  r.material().setVector("_PlanePosition", {0, 2.5f, 0, 0});
  // The solid part carries the plane's height in each corner's clipY instead of being cut into new
  // triangles, and the ghost goes to the see-through batch. Comparing floats with == works because
  // 2.5 is passed through unchanged and is exact in binary.
  DrawList& cut = build();
  bool clipped = false;
  for (const SolidVertex& v : cut.opaque.vertices) clipped |= v.clipY == 2.5f;
  EXPECT_TRUE(clipped);
  EXPECT_FALSE(cut.transparent.empty());
  // Once complete the building's shader is a plain one: drawn whole.
  r.material().setShader("Legacy Shaders/Diffuse");
  // The plane's vector is still set on the material, so the shader's name must decide whether it
  // counts. Corners that are not cut carry a huge clipY, and that holds for the sea's corners too.
  DrawList& whole = build();
  for (const SolidVertex& v : whole.opaque.vertices) EXPECT_GT(v.clipY, 1e29f);
  EXPECT_TRUE(whole.transparent.empty());
}

TEST_F(SceneDrawBuilderTest, ARingFillsAsItsArcRunsDown) {
  MeshRenderer& ring = place("ZoneRing", {0, 0, 5});
  // Sets the arc and counts the solid corners of a new frame. The sea is in all three counts
  // alike, so comparing them compares the rings: 360 is empty, 180 half full and 0 full.
  auto opaque = [&](float arc) {
    ring.material().setFloat("_Arc2", arc);
    return build().opaque.vertices.size();
  };
  const std::size_t empty = opaque(360), half = opaque(180), full = opaque(0);
  EXPECT_LT(empty, half);
  EXPECT_LT(half, full);
}

TEST_F(SceneDrawBuilderTest, TheFirstBlendShapeSwellsTheMesh) {
  GameObject& g = world.createObject("tub");
  g.transform().setPosition({0, 0, 12});
  auto& skinned = g.addComponent<SkinnedMeshRenderer>("Tub0", std::make_shared<Material>());
  // Builds a new frame at each call, so it sees the weight set just before. Looping over build()
  // directly works because it returns a reference to a list that outlives the expression.
  auto width = [&]() {
    float m = 0;
    for (const SolidVertex& v : build().opaque.vertices)
      if (v.y > -1.0f && std::fabs(v.x) < 50) m = std::max(m, std::fabs(v.x));
    return m;
  };
  const float flat = width();
  skinned.setBlendShapeWeight(0, 100);
  // At full weight the mesh must be more than 8 percent wider: a half-width of 1.0 has to pass
  // 1.08.
  EXPECT_GT(width(), flat * 1.08f);
}

TEST_F(SceneDrawBuilderTest, TaggedMainObjectsShowEvenWithoutAModel) {
  const std::size_t seaOnly = build().opaque.vertices.size();
  GameObject& tub = world.createObject("Tub");
  tub.setTag("Tub");
  tub.transform().setPosition({0, 0, 10});
  const std::size_t withTub = build().opaque.vertices.size();
  // The tub has a tag and no renderer, so these corners come from a model the builder supplies by
  // itself.
  EXPECT_GT(withTub, seaOnly + 100);
  // Once something under it has a model of its own, that is what shows.
  GameObject& model = world.createObject("model", &tub);
  model.addComponent<MeshRenderer>("Cube", std::make_shared<Material>());
  // Exactly one cube more than the sea: the supplied model has to vanish entirely, not be drawn
  // together with the child's.
  EXPECT_EQ(build().opaque.vertices.size(), seaOnly + 24);
}

TEST_F(SceneDrawBuilderTest, PeopleInATubSitDown) {
  GameObject& tub = world.createObject("Tub");
  tub.setTag("Tub");
  // With a model of its own the tub gets no supplied one, which could otherwise reach into the
  // heights measured here.
  tub.addComponent<MeshRenderer>("Cube", std::make_shared<Material>());
  tub.transform().setPosition({0, 0, 10});
  GameObject& outside = world.createObject("standing");
  outside.transform().setPosition({3, 0, 10});
  outside.addComponent<MeshRenderer>("man_body", std::make_shared<Material>());
  // Height of the highest corner in a column one unit wide around x0, leaving out what lies below
  // -1, such as the sea.
  auto top = [&](float x0) {
    float m = -1e9f;
    for (const SolidVertex& v : build().opaque.vertices)
      if (std::fabs(v.x - x0) < 0.5f && v.y > -1) m = std::max(m, v.y);
    return m;
  };
  const float standing = top(3);
  // Becoming a child of the tagged tub is the one change between the two measurements; mesh and
  // material stay as they were, so the lower top comes from the sitting pose.
  outside.setParent(&tub);
  EXPECT_LT(top(3), standing - 0.3f);
}

TEST_F(SceneDrawBuilderTest, LiquidsRiseWithTheirLevel) {
  GameObject& g = world.createObject("water");
  g.transform().setPosition({0, 0, 12});
  auto& liquid = g.addComponent<LiquidEffect>();
  // A water mesh on the same object is the liquid's own, not a second pool.
  g.addComponent<MeshRenderer>("tub_liquid_round", std::make_shared<Material>());
  // The liquid is the one see-through thing in this world, so the highest corner of that batch is
  // its surface.
  auto surface = [&](float level) {
    liquid.setLevel(level);
    return maxOf(build().transparent, [](const WorldVertex& v) { return v.y; });
  };
  const float half = surface(0.5f), full = surface(1.0f);
  EXPECT_GT(full, half + 0.3f);
  liquid.setLevel(0);
  // An empty batch shows two things: a level of zero draws no liquid, and the water mesh beside it
  // is not drawn on its own account either.
  EXPECT_TRUE(build().transparent.empty());
}

TEST_F(SceneDrawBuilderTest, ParticlesAreQuadsFacingTheCamera) {
  GameObject& g = world.createObject("spray");
  g.transform().setPosition({0, 0, 10});
  auto& ps = g.addComponent<ParticleSystem>();
  // Without this the system could add particles of its own, and the exact counts below need just
  // the five emitted by hand.
  ps.setPlayOnAwake(false);
  ps.emit(5);
  DrawList& list = build();
  // Five quads have 5 x 4 = 20 corners and, as two triangles each, 5 x 6 = 30 indices.
  ASSERT_EQ(list.transparent.vertices.size(), 20u);
  EXPECT_EQ(list.transparent.indices.size(), 30u);
}

TEST_F(SceneDrawBuilderTest, WorldLabelsReadTheRightWayFromEitherSide) {
  GameObject& g = world.createObject("sign");
  g.transform().setPosition({0, 0, 10});
  g.addComponent<TextLabel3D>("AB");
  // Compares places on screen, since world x says nothing about reading order once the label is
  // turned. Two glyphs of four corners make 8, so corner 0 belongs to the A and corner 4 to the B.
  auto firstGlyphOnTheLeft = [&]() {
    DrawList& list = build();
    EXPECT_EQ(list.transparent.vertices.size(), 8u);
    const Mat4& vp = list.viewProjection;
    auto screenX = [&](const WorldVertex& v) {
      Vec4 c = vp * Vec4(v.x, v.y, v.z, 1);
      // Dividing by w gives the perspective position; without it corners at different depths could
      // not be compared.
      return c.x / c.w;
    };
    return screenX(list.transparent.vertices[0]) < screenX(list.transparent.vertices[4]);
  };
  EXPECT_TRUE(firstGlyphOnTheLeft());
  // Half a turn shows the label's back to the camera, where plain geometry would put the B on the
  // left.
  g.transform().setEulerAngles({0, 180, 0});
  EXPECT_TRUE(firstGlyphOnTheLeft());
}

TEST_F(SceneDrawBuilderTest, RoadPiecesUnderOneParentAreOneRoadThatWidensWithIt) {
  GameObject& surface = world.createObject("Road Surface");
  surface.setTag("Road");
  for (int i = 0; i < 3; ++i) {
    GameObject& piece = world.createObject("Road Piece", &surface);
    // The pieces are centred at z = 10, 30 and 50 and are 20.4 long, so neighbours overlap by 0.4
    // and join into one strip: the middle one runs from 19.8 to 40.2.
    piece.transform().setLocalPosition({0, 0, 10.0f + 20.0f * static_cast<float>(i)});
    piece.transform().setLocalScale({20, 1, 20.4f});
    piece.addComponent<MeshRenderer>("road_segment", std::make_shared<Material>());
  }
  const float narrow = opaqueExtentX(build());
  // The strip reaches past the road's edge: kerbs, then a beach.
  EXPECT_GE(narrow, 10.0f + RoadStripSizes::kBeach - 0.01f);
  // The number of meshes the builder holds tells whether a strip was made again. It must stay the
  // same over an unchanged frame and over a change of the parent's scale.
  const std::size_t meshes = frames.meshes().size();
  build();
  EXPECT_EQ(frames.meshes().size(), meshes) << "made once";
  // The tub widens the road by scaling the parent: the same strip, drawn wider.
  surface.transform().setLocalScale({1.6f, 1, 1});
  EXPECT_NEAR(opaqueExtentX(build()), narrow * 1.6f, 0.5f);
  EXPECT_EQ(frames.meshes().size(), meshes);
  // Moving a piece makes the strip again: one moved far aside is a road of its own.
  surface.transform().setLocalScale({1, 1, 1});
  // The scale is put back first, as the offset is local: under 1.6 the 30 would become 48. The
  // middle piece then no longer meets its neighbours, and its far edge lies at 30 plus the
  // half-width of a normal strip.
  surface.children()[1]->transform().setLocalPosition({30, 0, 30});
  EXPECT_NEAR(opaqueExtentX(build()), 30 + narrow, 0.5f);
}

/// The blobs of a frame: quads in the see-through batch drawn with the blob's soft edge.
struct Blob {
  // Mean of the four corners.
  Vec3 centre;
  // From 0 to 1, taken from the first corner.
  float alpha;
  // Length of the first side as seen from above; a difference in height between its corners is
  // ignored.
  float width;
};
// Steps through the batch four corners at a time, so it relies on whatever comes before a blob
// also having a multiple of four corners. A quad is judged by its first corner: soft enough and
// without an outline.
std::vector<Blob> blobsOf(const DrawList& list) {
  std::vector<Blob> out;
  const auto& v = list.transparent.vertices;
  // Written as i + 3 < size, not i < size - 3, because the unsigned subtraction would wrap around
  // for an empty batch.
  for (std::size_t i = 0; i + 3 < v.size(); i += 4) {
    if (v[i].softness < 0.44f || v[i].outline != 0) continue;
    Vec3 c(0.0f);
    for (std::size_t k = 0; k < 4; ++k) c += Vec3(v[i + k].x, v[i + k].y, v[i + k].z);
    out.push_back({c * 0.25f, static_cast<float>(v[i].rgba >> 24) / 255.0f,
                   glm::length(Vec3(v[i + 1].x - v[i].x, 0, v[i + 1].z - v[i].z))});
  }
  return out;
}

TEST_F(SceneDrawBuilderTest, WhatStandsOnTheRoadCastsABlobOnIt) {
  GameObject& road = world.createObject("Road Surface");
  road.setTag("Road");
  const Vec3 foot{2, 0, 12};
  struct Case {
    const char* what;
    const char* mesh;
    const char* tag;
    float height;  ///< of its foot above the road
    bool inTub;
    int blobs;  ///< blobs of its own
  };
  // The rows cover who casts (by tag or by mesh), how high it may float and what casts nothing.
  // The tub still casts at 9 while the cone at 8 does not, so the height limit depends on the
  // thing.
  const Case cases[] = {
      {"a person on the road", "man_body", "Passenger", 0, false, 1},
      {"a person in an outfit of pieces only", "outfit_male_skin0", "Passenger", 0, false, 1},
      {"the host", "", "Pimp", 0, false, 1},
      {"a cone", "traffic_cone", "Untagged", 0, false, 1},
      {"a gem floating above the road", "gem", "Collectable", 1, false, 1},
      {"a tub in the air", "tub_tier_0", "Untagged", 9, false, 1},
      {"a cone high above the road", "traffic_cone", "Untagged", 8, false, 0},
      {"a person sitting in a tub", "man_body", "Passenger", 0, true, 0},
      {"a person's body without a person (the person casts)", "man_body", "Untagged", 0, false, 0},
      {"a pair of sunglasses", "man_glasses", "Untagged", 0, false, 0},
      {"a zone marker on the ground", "zone", "Untagged", 0, false, 0},
  };
  GameObject& tub = world.createObject("Tub");
  tub.setTag("Tub");
  tub.transform().setPosition({-30, 0, 12});  // out of view: no blob of its own
  for (const Case& c : cases) {
    GameObject& g = world.createObject(c.what, c.inTub ? &tub : nullptr);
    g.setTag(c.tag);
    g.transform().setPosition(c.inTub ? Vec3(-30, 0, 12) : foot + Vec3(0, c.height, 0));
    // An empty mesh name adds no renderer at all, so the host is known by its tag alone.
    if (*c.mesh) g.addComponent<MeshRenderer>(c.mesh, std::make_shared<Material>());
    const std::vector<Blob> blobs = blobsOf(build());
    // Stops the test on a wrong count, since blobs[0] is read next and must exist.
    ASSERT_EQ(static_cast<int>(blobs.size()), c.blobs) << c.what;
    if (c.blobs) {
      const Blob& b = blobs[0];
      EXPECT_NEAR(b.centre.y, 0.0f, 0.15f) << c.what << ": on the road, not under its foot";
      // The blob need not lie straight below: up to 4 units aside is accepted, measured along the
      // ground.
      EXPECT_LT(glm::length(Vec3(b.centre.x - foot.x, 0, b.centre.z - foot.z)), 4.0f) << c.what;
      EXPECT_GT(b.alpha, 0.05f) << c.what;
    }
    // Takes this row's object out of the world, or its blob would be counted in the next row.
    g.setActive(false);
  }
}

TEST_F(SceneDrawBuilderTest, ABlobFadesWithHeightAndLiesOnLowerGroundOffTheRoad) {
  GameObject& road = world.createObject("Road Surface");
  road.setTag("Road");
  GameObject& person = world.createObject("Passenger");
  person.setTag("Passenger");
  person.addComponent<MeshRenderer>("man_body", std::make_shared<Material>());
  person.transform().setPosition({0, 0, 12});
  // Copied out, because the vector it comes from is gone after this line. Using at() makes a
  // missing blob fail with an exception instead of reading past the end.
  const Blob standing = blobsOf(build()).at(0);
  person.transform().setPosition({0, 6, 12});
  const Blob jumping = blobsOf(build()).at(0);
  EXPECT_LT(jumping.alpha, standing.alpha);
  // Six units up the blob is fainter but stays at the height it had, on the road.
  EXPECT_NEAR(jumping.centre.y, standing.centre.y, 0.05f);
  // On an island a little below or above the road's height the blob lies under the feet.
  for (float island : {-0.3f, 0.3f}) {
    person.transform().setPosition({0, island, 12});
    // The margin is narrow enough to tell the island from the road: for -0.3 the blob must lie
    // between -0.38 and -0.18, so one left at the road's height of 0 fails.
    EXPECT_NEAR(blobsOf(build()).at(0).centre.y, island + 0.02f, 0.1f) << island;
  }
  // The blob comes first among the see-through things: under a see-through gate, not over it.
  place("Cube", {0, 0, 20}, {1, 1, 1, 0.5f}, true);
  // The cube at z = 20 is farther away than the person at z = 12, so plain back-to-front sorting
  // would put it first. Finding a soft corner at the front shows that blobs go ahead of that
  // order.
  DrawList& list = build();
  EXPECT_GT(list.transparent.vertices.front().softness, 0.44f);
}

TEST_F(SceneDrawBuilderTest, ABlobShowsOverTheRoadThatItLiesOn) {
  // Pulled towards the eye along the line of sight: in front of the road's surface in depth,
  // yet in the same place on screen.
  GameObject& road = world.createObject("Road Surface");
  road.setTag("Road");
  GameObject& person = world.createObject("Passenger");
  person.setTag("Passenger");
  person.addComponent<MeshRenderer>("man_body", std::make_shared<Material>());
  // Far away the road is seen at a shallow angle, where a blob lying on it is hardest to keep
  // apart in depth.
  person.transform().setPosition({0, 0, 60});
  DrawList& list = build();
  const auto& v = list.transparent.vertices;
  ASSERT_GE(v.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    const Vec3 p(v[k].x, v[k].y, v[k].z);
    const Vec3 eye = list.cameraPosition;
    // Where the line of sight through the corner meets the ground.
    const float t = (0.0f - eye.y) / (p.y - eye.y);
    // The eye is at a height of 5, so for a corner at 0.1 t is -5 / -4.9, about 1.02: the ground
    // lies just beyond the corner on the same line of sight. Both therefore fall on the same point
    // of the screen.
    const Vec3 ground = eye + (p - eye) * t;
    EXPECT_GT(glm::length(ground - p), 0.1f) << "clear of the road in depth";
    EXPECT_GT(p.y, 0.0f);
  }
}

template <class V>
bool sameVertices(const Geometry<V>& a, const Geometry<V>& b) {
  return a.vertices.size() == b.vertices.size() && a.indices == b.indices &&
         std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(V)) == 0;
}

// What stands still is lit once and drawn again from what was kept: whatever changes
// between frames, the list is the one a builder seeing the world for the first time makes.
TEST_F(SceneDrawBuilderTest, WhatStoodStillIsDrawnAsAFreshLookWouldDrawIt) {
  MeshRenderer& cube = place("Cube", {0, 0, 8}, {0.2f, 0.8f, 0.3f, 1});
  MeshRenderer& building = place("Building", {4, 0, 20});
  building.material().setShader("Custom/BuildingFill");
  building.material().setVector("_PlanePosition", {0, 2.5f, 0, 0});
  GameObject& tub = world.createObject("tub");
  tub.transform().setPosition({-3, 0, 12});
  auto& skinned = tub.addComponent<SkinnedMeshRenderer>("Tub0", std::make_shared<Material>());
  GameObject& pool = world.createObject("water");
  pool.transform().setPosition({3, 0, 12});
  auto& liquid = pool.addComponent<LiquidEffect>();
  liquid.setLevel(0.5f);
  GameObject& surface = world.createObject("Road Surface");
  surface.setTag("Road");
  GameObject& piece = world.createObject("Road Piece", &surface);
  piece.transform().setLocalPosition({0, 0, 10});
  piece.transform().setLocalScale({20, 1, 20});
  piece.addComponent<MeshRenderer>("road_segment", std::make_shared<Material>());
  // The holder draws nothing itself. It is there so that the cube under it can move and grow while
  // that cube's own local transform stays untouched.
  GameObject& holder = world.createObject("holder");
  holder.transform().setPosition({-2, 1, 9});
  GameObject& held = world.createObject("held", &holder);
  held.transform().setLocalPosition({0, 1, 0});
  held.addComponent<MeshRenderer>("Cube", std::make_shared<Material>());

  // The steps build on each other: each starts from the world the previous ones left, so their
  // order matters. Once held hangs under the cube, for example, hiding the cube hides both.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"nothing", [] {}},
      {"moved",
       [&] {
         cube.transform().setPosition({0.5f, 0, 8});
       }},
      {"turned", [&] { cube.transform().setRotation(glm::angleAxis(0.3f, Vec3(0, 1, 0))); }},
      {"recoloured",
       [&] {
         cube.material().setColor({1, 0, 0, 1});
       }},
      {"made see-through",
       [&] {
         // Alpha alone moves the cube from the solid batch to the see-through one, so what was
         // kept for it must leave the first batch; the next step takes it back.
         cube.material().setColor({1, 0, 0, 0.5f});
       }},
      {"made solid again",
       [&] {
         cube.material().setColor({1, 0, 0, 1});
       }},
      {"fill plane raised",
       [&] {
         building.material().setVector("_PlanePosition", {0, 4, 0, 0});
       }},
      {"swollen", [&] { skinned.setBlendShapeWeight(0, 60); }},
      {"liquid risen", [&] { liquid.setLevel(0.9f); }},
      {"another model", [&] { cube.setMesh("Sphere"); }},
      {"road piece moved",
       [&] {
         piece.transform().setLocalPosition({2, 0, 12});
       }},
      {"parent moved",
       [&] {
         // Only the parent changes here, so a builder that watched just the held object's local
         // values would go on drawing it in the old place.
         holder.transform().setPosition({-1, 1, 10});
       }},
      {"parent grown",
       [&] {
         holder.transform().setLocalScale({2, 2, 2});
       }},
      {"moved to another parent", [&] { held.setParent(&cube.gameObject()); }},
      {"hidden", [&] { cube.gameObject().setActive(false); }},
      {"shown again", [&] { cube.gameObject().setActive(true); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    for (int frame = 0; frame < 3; ++frame) {  // new, then kept, then drawn from what was kept
      const DrawList& kept = build();
      // Made anew for each frame so that it has nothing kept. It is given the same time, 0.0, as
      // the fixture's build(), so time cannot account for a difference.
      FrameBuilder fresh;
      const DrawList& first = fresh.build(world, 0.0);
      EXPECT_TRUE(sameVertices(kept.opaque, first.opaque)) << what << ", frame " << frame;
      EXPECT_TRUE(sameVertices(kept.transparent, first.transparent)) << what << ", frame " << frame;
    }
  }
}

TEST_F(SceneDrawBuilderTest, ManyObjectsStayInAFewChunks) {
  // A grid of 20 by 20 in front of the camera: i = 45 stands at x = 5 - 10 = -5 and z = 5 + 2 = 7.
  for (int i = 0; i < 400; ++i)
    place("man_body", {static_cast<float>(i % 20) - 10, 0, 5.0f + static_cast<float>(i / 20)});
  DrawList& list = build();
  // Makes sure the crowd is too big for one chunk; with fewer corners the limits below would prove
  // nothing about splitting.
  EXPECT_GT(list.opaque.vertices.size(), 65536u);
  EXPECT_LE(list.drawCalls(), 8u);
  // 65536 is the number of corners a 16-bit index can tell apart.
  for (const DrawChunk& c : list.opaque.chunks) EXPECT_LE(c.vertexCount, 65536u);
}

}  // namespace
}  // namespace soak
