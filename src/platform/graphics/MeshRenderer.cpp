/*
 * Builds a static mesh renderer through the base class's setters and registers the properties
 * common to renderers.
 */
#include "platform/graphics/MeshRenderer.h"

namespace soak {

MeshRenderer::MeshRenderer(std::string mesh, std::shared_ptr<Material> material) {
  setMesh(std::move(mesh));
  if (material) setSharedMaterial(std::move(material));
}

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
  reflectRenderer(t);
}

}  // namespace soak
