#include "platform/graphics/MeshRenderer.h"

namespace soak {

MeshRenderer::MeshRenderer(std::string mesh, std::shared_ptr<Material> material) {
  setMesh(std::move(mesh));
  if (material) setSharedMaterial(std::move(material));
}

}  // namespace soak
