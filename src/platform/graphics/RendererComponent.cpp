/*
 * Keeps a renderer's material slots in step with their ownership flags and turns the mesh's local
 * box into a world one. Slots hold shared materials until material() swaps in a clone and flags
 * it; assigning a slot clears the flag again. The reflected setters for the first material's
 * colour, shader and transparency go through ownFirstMaterial(), which guarantees there is a
 * material to change.
 */
#include "platform/graphics/RendererComponent.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Format.h"
#include "platform/core/Transform.h"

namespace soak {

RendererComponent::RendererComponent(const RendererComponent& other)
    : Component(other),
      mesh_(other.mesh_),
      materials_(other.materials_),
      owned_(other.materials_.size(), false),
      castShadows_(other.castShadows_),
      localBounds_(other.localBounds_) {}

void RendererComponent::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> RendererComponent::sharedMaterial(std::size_t i) const {
  return i < materials_.size() ? materials_[i] : nullptr;
}

void RendererComponent::setSharedMaterial(std::shared_ptr<Material> material, std::size_t i) {
  if (i > materials_.size())
    format::throwOutOfRange({"material slot ", std::to_string(i), " is past the ",
                             std::to_string(materials_.size()), " slots of the renderer"});
  // An index equal to the size appends, so slot 0 can be set on a renderer that has none.
  if (i == materials_.size()) {
    materials_.push_back(std::move(material));
    owned_.push_back(false);
    return;
  }
  materials_[i] = std::move(material);
  owned_[i] = false;
}

Material& RendererComponent::material(std::size_t i) {
  if (i >= materials_.size())
    format::throwOutOfRange({"material slot ", std::to_string(i), " does not exist: the ",
                             "renderer has ", std::to_string(materials_.size())});
  if (!materials_[i])
    format::throwLogicError({"material slot ", std::to_string(i), " of the renderer is empty"});
  // Cloned once: later calls return the same copy until the slot is assigned again.
  if (!owned_[i]) {
    materials_[i] = materials_[i]->clone();
    owned_[i] = true;
  }
  return *materials_[i];
}

Material& RendererComponent::ownFirstMaterial() {
  if (materials_.empty() || !materials_[0]) {
    // Slot 0 is appended when the list is empty and replaced when it is null. The flag is set
    // afterwards because setSharedMaterial() clears it; otherwise material(0) would clone the new
    // material needlessly.
    setSharedMaterial(std::make_shared<Material>(), 0);
    owned_[0] = true;  // nobody else holds it
  }
  return material(0);
}

MeshBounds RendererComponent::bounds() const {
  // The world box of a turned box: each world half-extent is the sum of the
  // absolute matrix entries times the local half-extents.
  const Mat4 m = transform().localToWorld();
  const Vec3 center = Vec3(m * Vec4(localBounds_.center, 1.0f));
  const Vec3 half = localBounds_.size * 0.5f;
  Vec3 worldHalf{0, 0, 0};
  // Half-extents (2, 1, 1) turned 90 degrees about y become (1, 1, 2).
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) worldHalf[row] += std::fabs(m[col][row]) * half[col];
  return {center, worldHalf * 2.0f};
}

}  // namespace soak
