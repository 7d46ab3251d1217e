/*
 * Stores blend shape weights in a list that grows only as far as needed and adds them to the
 * properties common to renderers. Both setters refuse NaN and clamp the rest to
 * kMinWeight..kMaxWeight, so every stored weight is in range. An index beyond the list but below
 * kMaxBlendShapes reads as kMinWeight.
 */
#include "platform/graphics/SkinnedMeshRenderer.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Format.h"
#include "platform/core/Mathf.h"

namespace soak {

namespace {
// Must run before the index is cast to std::size_t, where a negative one would turn into a huge
// size.
void checkIndex(int index) {
  if (index < 0 || index >= SkinnedMeshRenderer::kMaxBlendShapes)
    format::throwOutOfRange({"blend shape ", std::to_string(index), " is outside 0..",
                             std::to_string(SkinnedMeshRenderer::kMaxBlendShapes - 1)});
}
}  // namespace

SkinnedMeshRenderer::SkinnedMeshRenderer(std::string mesh, std::shared_ptr<Material> material) {
  setMesh(std::move(mesh));
  // A null material leaves the renderer with no slots rather than one empty slot.
  if (material) setSharedMaterial(std::move(material));
}

void SkinnedMeshRenderer::setBlendShapeWeight(int index, float weight) {
  checkIndex(index);
  // Refused before the list grows, so a failed call changes nothing.
  if (std::isnan(weight))
    format::throwInvalidArgument({"blend shape ", std::to_string(index), " weight is NaN"});
  const auto i = static_cast<std::size_t>(index);
  // Setting index 3 on an empty list makes four entries, the first three at kMinWeight.
  if (i >= weights_.size()) weights_.resize(i + 1, kMinWeight);
  weights_[i] = mathf::clamp(weight, kMinWeight, kMaxWeight);
}

float SkinnedMeshRenderer::getBlendShapeWeight(int index) const {
  checkIndex(index);
  const auto i = static_cast<std::size_t>(index);
  return i < weights_.size() ? weights_[i] : kMinWeight;
}

void SkinnedMeshRenderer::setBlendShapeWeights(const std::vector<float>& weights) {
  // Checked whole first, so that a refused list changes nothing.
  if (weights.size() > static_cast<std::size_t>(kMaxBlendShapes))
    format::throwOutOfRange({std::to_string(weights.size()), " blend shape weights, at most ",
                             std::to_string(kMaxBlendShapes)});
  for (std::size_t i = 0; i < weights.size(); ++i)
    if (std::isnan(weights[i]))
      format::throwInvalidArgument({"blend shape ", std::to_string(i), " weight is NaN"});
  // The new list replaces the old one whole: when it is shorter, the shapes past its end read as
  // kMinWeight again.
  weights_.resize(weights.size());
  for (std::size_t i = 0; i < weights.size(); ++i)
    weights_[i] = mathf::clamp(weights[i], kMinWeight, kMaxWeight);
}

void SkinnedMeshRenderer::reflect(TypeBuilder<SkinnedMeshRenderer>& t) {
  reflectRenderer(t);
  t.property<std::vector<float>>("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights,
                                 &SkinnedMeshRenderer::setBlendShapeWeights)
      .op("SetBlendShapeWeight", &SkinnedMeshRenderer::setBlendShapeWeight)
      .op("GetBlendShapeWeight", &SkinnedMeshRenderer::getBlendShapeWeight);
}

}  // namespace soak
