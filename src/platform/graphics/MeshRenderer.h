#pragma once
// Draws a static mesh with its materials.

#include "platform/graphics/RendererComponent.h"

namespace soak {

/// A component that draws one mesh (by name) with one material per sub-mesh.
class MeshRenderer : public RendererComponent {
  SOAK_COMPONENT(MeshRenderer)
  MeshRenderer() = default;
  /// A renderer of the named mesh with one shared material (none when null).
  MeshRenderer(std::string mesh, std::shared_ptr<Material> material = nullptr);

  /// Registers what scene files and the driver reach by name.
  static void reflect(TypeBuilder<MeshRenderer>& t);
};

}  // namespace soak
