#pragma once
// Draws a skinned (deformable) mesh whose blend shapes can be weighted.

#include <vector>

#include "platform/graphics/RendererComponent.h"

namespace soak {

/// A renderer of a skinned mesh. The mesh can be swapped by name at run time
/// (the blend-shape weights stay); each blend shape has a weight from 0 to 100.
class SkinnedMeshRenderer : public RendererComponent {
  SOAK_COMPONENT(SkinnedMeshRenderer)
  /// Blend shapes a mesh may have; indices run from 0 to one less than this.
  static constexpr int kMaxBlendShapes = 64;
  static constexpr float kMinWeight = 0.0f;    ///< a blend shape not applied
  static constexpr float kMaxWeight = 100.0f;  ///< a blend shape fully applied

  SkinnedMeshRenderer() = default;
  /// A renderer of the named mesh with one shared material (none when null).
  SkinnedMeshRenderer(std::string mesh, std::shared_ptr<Material> material = nullptr);

  /// Sets the weight of blend shape `index`, clamped to 0..100. Throws
  /// std::out_of_range for an index outside 0..63 and std::invalid_argument for NaN.
  void setBlendShapeWeight(int index, float weight);
  /// The weight of blend shape `index` (0 when never set). Throws std::out_of_range
  /// for an index outside 0..63.
  float getBlendShapeWeight(int index) const;
  /// Weights by index up to the highest one set, for the drawing side.
  const std::vector<float>& blendShapeWeights() const { return weights_; }
  /// Replaces every weight (index by index, each clamped to 0..100; shapes past the list go to 0).
  /// Throws like setBlendShapeWeight, before changing anything, for more than 64 weights or a NaN.
  void setBlendShapeWeights(const std::vector<float>& weights);

  /// Registers what scene files and the driver reach by name.
  static void reflect(TypeBuilder<SkinnedMeshRenderer>& t);

 private:
  std::vector<float> weights_;
};

}  // namespace soak
