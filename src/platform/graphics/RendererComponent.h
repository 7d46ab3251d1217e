#pragma once
// What mesh renderers and skinned-mesh renderers have in common: a mesh chosen
// by name, a list of materials and shadow settings.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/graphics/Material.h"

namespace soak {

/// An axis-aligned box given by its centre and full size.
struct MeshBounds {
  Vec3 center{0, 0, 0};                              ///< middle of the box
  Vec3 size{0, 0, 0};                                ///< full extent along each axis
  Vec3 min() const { return center - size * 0.5f; }  ///< lowest corner
  Vec3 max() const { return center + size * 0.5f; }  ///< highest corner
  friend bool operator==(const MeshBounds&, const MeshBounds&) = default;
};

/// Base of the components that draw a mesh. Materials are shared until one is
/// asked for with `material(i)`: that slot then holds this renderer's own copy,
/// so changing it leaves every other user of the shared material alone.
class RendererComponent : public Component {
 public:
  RendererComponent() = default;
  /// A copy shares the materials but owns none of them: its own copies are made on first use.
  RendererComponent(const RendererComponent& other);

  /// The mesh, by name; meshes are made or loaded by name by the drawing side.
  const std::string& mesh() const { return mesh_; }
  void setMesh(std::string name) { mesh_ = std::move(name); }

  /// Number of material slots (one per sub-mesh).
  std::size_t materialCount() const { return materials_.size(); }
  /// Every slot as it is drawn (shared or this renderer's own copy).
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  /// Replaces every slot; the new materials are shared, not copied.
  void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  /// The material in slot i, or null when there is no such slot.
  std::shared_ptr<Material> sharedMaterial(std::size_t i = 0) const;
  /// Puts a shared material in slot i, growing the list when i is the next slot.
  /// Throws std::out_of_range past that.
  void setSharedMaterial(std::shared_ptr<Material> material, std::size_t i = 0);

  /// This renderer's own copy of slot i, made from the shared one on first use.
  /// Throws std::out_of_range for a missing slot and std::logic_error for an empty one.
  Material& material(std::size_t i = 0);
  /// True when slot i holds this renderer's own copy.
  bool ownsMaterial(std::size_t i) const { return i < owned_.size() && owned_[i]; }

  /// Whether the mesh casts shadows.
  bool castShadows() const { return castShadows_; }
  void setCastShadows(bool cast) { castShadows_ = cast; }

  /// The mesh's box in the object's own space, filled in by whoever builds the mesh.
  const MeshBounds& localBounds() const { return localBounds_; }
  void setLocalBounds(const MeshBounds& bounds) { localBounds_ = bounds; }
  /// The world-space box around the local box as the object is placed, turned and scaled.
  MeshBounds bounds() const;

 private:
  std::string mesh_;
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;  // parallel to materials_
  bool castShadows_ = true;
  MeshBounds localBounds_;
};

}  // namespace soak
