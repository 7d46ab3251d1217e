/*
 * Checks how materials store named properties and how renderers share or copy them. The first
 * group works on a material alone: fallbacks, the main colour, shader changes, queue order and
 * cloning. The second group puts one shared material on renderers in a world. There, reading the
 * shared material leaves the sharing intact, while asking for the renderer's own material makes a
 * private copy on the first request. Slot ownership records which of the two a renderer holds, and
 * copying a renderer or assigning materials resets it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/World.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SkinnedMeshRenderer.h"

namespace soak {
namespace {

TEST(Material, PropertiesAreSetReadAndFallBack) {
  Material m("Unlit");
  EXPECT_EQ(m.shader(), "Unlit");
  EXPECT_FALSE(m.hasFloat("_ZWrite"));
  // A missing property gives the caller's fallback. Once the property is set to 0 below, the same
  // call returns 0, so a stored zero is not mistaken for a missing value.
  EXPECT_EQ(m.getFloat("_ZWrite", 1.0f), 1.0f);

  m.setFloat("_ZWrite", 1.0f);
  m.setFloat("_Arc2", 360.0f);
  m.setFloat("_ZWrite", 0.0f);  // overwrites, does not add
  EXPECT_EQ(m.getFloat("_ZWrite", 1.0f), 0.0f);
  EXPECT_EQ(m.getFloat("_Arc2"), 360.0f);
  // Three writes under two names leave two entries, and the overwritten one keeps its first place
  // in the list.
  ASSERT_EQ(m.floats().size(), 2u);
  EXPECT_EQ(m.floats()[0].name, "_ZWrite");

  m.setVector("_PlanePosition", {0, 2.5f, 0, 0});
  EXPECT_TRUE(m.hasVector("_PlanePosition"));
  EXPECT_EQ(m.getVector("_PlanePosition"), Vec4(0, 2.5f, 0, 0));
  EXPECT_EQ(m.getVector("_Missing", Vec4(7)), Vec4(7));

  // Kinds are kept apart: a float of a name is not a vector of that name.
  EXPECT_FALSE(m.hasVector("_ZWrite"));
  EXPECT_FALSE(m.hasColor("_ZWrite"));
}

TEST(Material, MainColourIsTheColorProperty) {
  Material m;
  EXPECT_EQ(m.shader(), Material::kDefaultShader);
  EXPECT_EQ(m.color(), (Color{1, 1, 1, 1}));
  // The named route and the plain colour setter reach the same value, whichever of them is used to
  // write or read.
  m.setColor("_Color", {0.5f, 0.25f, 0, 1});
  EXPECT_EQ(m.color(), (Color{0.5f, 0.25f, 0, 1}));
  m.setColor({0, 0, 1, 0.5f});
  EXPECT_EQ(m.getColor("_Color"), (Color{0, 0, 1, 0.5f}));
  EXPECT_TRUE(m.colors().empty());  // the main colour is not listed twice

  m.setColor("_EmissionColor", {1, 0, 0, 1});
  EXPECT_EQ(m.getColor("_EmissionColor"), (Color{1, 0, 0, 1}));
  EXPECT_EQ(m.colors().size(), 1u);
}

TEST(Material, ShaderSwapKeepsProperties) {
  Material m("Fill");
  m.setFloat("_Arc2", 90);
  m.setColor({0.2f, 0.3f, 0.4f, 1});
  m.setShader("Diffuse");
  // Property values belong to the material and not to its shader, so they survive the change of
  // name.
  EXPECT_EQ(m.shader(), "Diffuse");
  EXPECT_EQ(m.getFloat("_Arc2"), 90);
  EXPECT_EQ(m.color(), (Color{0.2f, 0.3f, 0.4f, 1}));
}

TEST(Material, BadNamesAreRefused) {
  Material m;
  EXPECT_THROW(Material(""), std::invalid_argument);
  EXPECT_THROW(m.setShader(""), std::invalid_argument);
  EXPECT_THROW(m.setFloat("", 1), std::invalid_argument);
  EXPECT_THROW(m.setVector("", Vec4(1)), std::invalid_argument);
  EXPECT_THROW(m.setColor("", Color{}), std::invalid_argument);
  // The refused shader change left the previous name in place.
  EXPECT_EQ(m.shader(), Material::kDefaultShader);
}

TEST(Material, RenderQueueFollowsTransparencyUnlessSet) {
  Material m;
  EXPECT_EQ(m.renderQueue(), Material::kQueueGeometry);
  m.setTransparent(true);
  EXPECT_EQ(m.renderQueue(), Material::kQueueTransparent);
  m.setRenderQueue(2450);
  EXPECT_EQ(m.renderQueue(), 2450);
  // A negative number removes the explicit queue. The material is still transparent, so the
  // automatic choice is the transparent queue again.
  m.setRenderQueue(-5);
  EXPECT_EQ(m.renderQueue(), Material::kQueueTransparent);
}

TEST(Material, CloneIsIndependent) {
  Material m("Standard");
  m.setFloat("_ZWrite", 1);
  auto copy = m.clone();
  copy->setFloat("_ZWrite", 0);
  copy->setColor({0, 0, 0, 0.2f});
  EXPECT_EQ(m.getFloat("_ZWrite"), 1);
  EXPECT_EQ(m.color().a, 1);
}

// ------------------------------------------------------------ renderer slots

class RendererMaterials : public ::testing::Test {
 protected:
  World world;
  // One material held by shared pointer, so several renderers can refer to it and a test can tell
  // sharing from copying by comparing addresses.
  std::shared_ptr<Material> shared = std::make_shared<Material>("Standard");
  GameObject& a = world.createObject("a");
  GameObject& b = world.createObject("b");
};

TEST_F(RendererMaterials, OwnCopyLeavesTheSharedMaterialAlone) {
  auto& ra = a.addComponent<MeshRenderer>("gate", shared);
  auto& rb = b.addComponent<MeshRenderer>("gate", shared);
  EXPECT_FALSE(ra.ownsMaterial(0));

  // The first request clones the shared material into the slot and marks it as owned. Writes
  // through this reference therefore affect this renderer alone.
  Material& own = ra.material();
  own.setColor({1, 0, 0, 0.23529412f});
  own.setFloat("_ZWrite", 0);

  EXPECT_TRUE(ra.ownsMaterial(0));
  EXPECT_NE(ra.sharedMaterial().get(), shared.get());
  EXPECT_EQ(shared->color(), (Color{1, 1, 1, 1}));
  EXPECT_FALSE(shared->hasFloat("_ZWrite"));
  EXPECT_EQ(rb.sharedMaterial().get(), shared.get());
  // Asking again gives the same copy, not a fresh one.
  EXPECT_EQ(&ra.material(), &own);
  EXPECT_EQ(ra.material().color().r, 1);
}

TEST_F(RendererMaterials, ChangingTheSharedMaterialReachesEverySharer) {
  auto& ra = a.addComponent<SkinnedMeshRenderer>("tub", shared);
  auto& rb = b.addComponent<MeshRenderer>("tub", shared);
  // Neither renderer has asked for its own copy, so both still point at this object and see the
  // new colour at once.
  shared->setColor({0.1f, 0.2f, 0.3f, 1});
  EXPECT_EQ(ra.sharedMaterial()->color(), shared->color());
  EXPECT_EQ(rb.sharedMaterial()->color(), shared->color());
}

TEST_F(RendererMaterials, CopiedRendererMakesItsOwnCopy) {
  GameObject& tpl = world.createTemplate("gateTemplate");
  auto& original = tpl.addComponent<MeshRenderer>("gate", shared);
  original.material().setColor({0, 1, 0, 1});  // the template owns a copy

  GameObject& made = world.instantiate(tpl);
  auto* copy = made.getComponent<MeshRenderer>();
  ASSERT_NE(copy, nullptr);
  // The new renderer starts out sharing the template's material without owning it. Its first
  // request for a material then makes a separate copy, which keeps the later blue out of the
  // template.
  EXPECT_FALSE(copy->ownsMaterial(0));
  EXPECT_EQ(copy->sharedMaterial()->color(), (Color{0, 1, 0, 1}));

  copy->material().setColor({0, 0, 1, 1});
  EXPECT_EQ(original.sharedMaterial()->color(), (Color{0, 1, 0, 1}));
  EXPECT_EQ(copy->sharedMaterial()->color(), (Color{0, 0, 1, 1}));
}

TEST_F(RendererMaterials, SlotsGrowOneAtATimeAndBadSlotsAreRefused) {
  auto& r = a.addComponent<MeshRenderer>();
  EXPECT_EQ(r.sharedMaterial(), nullptr);
  EXPECT_THROW(r.material(), std::out_of_range);
  // A slot can be added just at the current count. With no slots yet, index 0 is accepted and
  // index 1 would leave a gap.
  EXPECT_THROW(r.setSharedMaterial(shared, 1), std::out_of_range);

  r.setSharedMaterial(shared, 0);
  r.setSharedMaterial(nullptr, 1);
  EXPECT_EQ(r.materialCount(), 2u);
  // Slot 1 exists but holds null, so there is nothing to copy. That is a different error from slot
  // 2, which does not exist.
  EXPECT_THROW(r.material(1), std::logic_error);
  EXPECT_THROW(r.material(2), std::out_of_range);

  // Assigning copies back (as a script edits every material) clears ownership.
  r.material(0);
  auto copies = r.sharedMaterials();
  copies[1] = shared->clone();
  // Slot 0 receives the same material it owned a moment ago, yet ownership is dropped because the
  // assigned list counts as shared.
  r.setSharedMaterials(copies);
  EXPECT_FALSE(r.ownsMaterial(0));
  EXPECT_NE(r.sharedMaterial(1), nullptr);
}

TEST_F(RendererMaterials, WorldBoundsFollowPlacementTurnAndScale) {
  auto& r = a.addComponent<MeshRenderer>("building");
  r.setLocalBounds({{0, 1, 0}, {2, 2, 4}});
  a.transform().setPosition({10, 0, 0});
  a.transform().setLocalScale({1, 3, 1});
  a.transform().setEulerAngles({0, 90, 0});  // turns the long z side onto x
  // Scale comes first: the centre's y becomes 1 * 3 = 3 and the height 2 * 3 = 6. The quarter turn
  // then swaps the sizes 2 and 4 on x and z, and the position moves the centre to x = 10.
  MeshBounds w = r.bounds();
  EXPECT_NEAR(w.center.x, 10, 1e-4);
  EXPECT_NEAR(w.center.y, 3, 1e-4);
  EXPECT_NEAR(w.size.x, 4, 1e-4);
  EXPECT_NEAR(w.size.y, 6, 1e-4);
  EXPECT_NEAR(w.size.z, 2, 1e-4);
  EXPECT_NEAR(w.max().y - w.min().y, 6, 1e-4);
}

}  // namespace
}  // namespace soak
