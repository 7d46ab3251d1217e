/*
 * Checks how three graphics components hold their settings; nothing is drawn. Numbers out of range
 * are clamped for blend shape weights and the liquid level, while NaN, a bad shape index or a zero
 * font size is refused with an exception. After some refusals the old value is read back to see
 * that it stayed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/core/World.h"
#include "platform/graphics/LiquidEffect.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/graphics/TextLabel3D.h"

namespace soak {
namespace {

TEST(SkinnedMeshRenderer, WeightsAreClampedToZeroToHundred) {
  struct Case {
    float set;
    float read;
  };
  const Case cases[] = {{0, 0},
                        {50, 50},
                        {100, 100},
                        {102, 100},
                        {-3, 0},
                        {99.5f, 99.5f},
                        {std::numeric_limits<float>::infinity(), 100}};
  // One renderer serves every row, so a row also has to overwrite what the row before it left:
  // after 102 is stored as 100, -3 must bring the weight down to 0.
  SkinnedMeshRenderer r("tub0");
  for (const Case& c : cases) {
    r.setBlendShapeWeight(0, c.set);
    EXPECT_EQ(r.getBlendShapeWeight(0), c.read) << "set " << c.set;
  }
}

TEST(SkinnedMeshRenderer, UnsetShapesReadZeroAndBadIndicesThrow) {
  SkinnedMeshRenderer r;
  EXPECT_EQ(r.getBlendShapeWeight(5), 0);
  r.setBlendShapeWeight(3, 40);
  EXPECT_EQ(r.getBlendShapeWeight(0), 0);
  EXPECT_EQ(r.getBlendShapeWeight(3), 40);
  // Writing shape 3 grows the list to indices 0 to 3, with the gaps reading zero. The earlier read
  // of shape 5 did not grow it, or the size would be 6.
  EXPECT_EQ(r.blendShapeWeights().size(), 4u);

  EXPECT_THROW(r.setBlendShapeWeight(-1, 10), std::out_of_range);
  EXPECT_THROW(r.getBlendShapeWeight(-1), std::out_of_range);
  // Indices count from 0, so the limit itself is already out of range.
  EXPECT_THROW(r.setBlendShapeWeight(SkinnedMeshRenderer::kMaxBlendShapes, 10), std::out_of_range);
  EXPECT_THROW(r.setBlendShapeWeight(0, std::nanf("")), std::invalid_argument);
  EXPECT_EQ(r.getBlendShapeWeight(3), 40);  // a refused write changes nothing
}

TEST(SkinnedMeshRenderer, MeshSwapKeepsWeightsAndSurvivesCopy) {
  World world;
  GameObject& tpl = world.createTemplate("tub");
  auto& r = tpl.addComponent<SkinnedMeshRenderer>("tub0");
  r.setBlendShapeWeight(0, 75);
  r.setMesh("tub3");
  EXPECT_EQ(r.mesh(), "tub3");
  EXPECT_EQ(r.getBlendShapeWeight(0), 75);

  auto* copy = world.instantiate(tpl).getComponent<SkinnedMeshRenderer>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->mesh(), "tub3");
  EXPECT_EQ(copy->getBlendShapeWeight(0), 75);
}

TEST(LiquidEffect, LevelIsClampedAndNaNRefused) {
  LiquidEffect liquid;
  const float cases[][2] = {{0.3f, 0.3f}, {1.5f, 1}, {-0.2f, 0}, {1, 1}};
  for (const auto& c : cases) {
    liquid.setLevel(c[0]);
    EXPECT_EQ(liquid.level(), c[1]);
  }
  EXPECT_THROW(liquid.setLevel(std::nanf("")), std::invalid_argument);
  // The last row stored 1, so reading 1 shows that the refused NaN did not replace it.
  EXPECT_EQ(liquid.level(), 1);
}

TEST(TextLabel3D, HoldsTextAndRefusesABadFontSize) {
  TextLabel3D label("+4");
  label.setColor({0, 0, 0, 0.23529412f});
  EXPECT_EQ(label.text(), "+4");
  EXPECT_EQ(label.alignment(), TextAlignment::Center);
  EXPECT_THROW(label.setFontSize(0), std::invalid_argument);
  EXPECT_THROW(label.setFontSize(std::nanf("")), std::invalid_argument);
  label.setFontSize(12);
  EXPECT_EQ(label.fontSize(), 12);
}

}  // namespace
}  // namespace soak
