/*
 * Fades objects by changing the alpha of their own materials and marking them see-through; one
 * private helper does the work, and the two fade functions choose which materials it gets.
 */
#include "course/CourseLooks.h"

#include "platform/core/GameObject.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/RendererComponent.h"

namespace soak::course {

namespace {

void fade(Material& m, float alpha, bool noDepthWrite) {
  m.setColor(withAlpha(m.color(), alpha));
  m.setTransparent(true);
  if (noDepthWrite) m.setFloat("_ZWrite", 0);
}

}  // namespace

void fadeMaterials(RendererComponent& renderer, float alpha, bool noDepthWrite) {
  // Empty slots are skipped by testing the shared material before an own one is asked for.
  for (std::size_t i = 0; i < renderer.materialCount(); ++i)
    if (renderer.sharedMaterial(i)) fade(renderer.material(i), alpha, noDepthWrite);
}

void fadeFirstMaterial(RendererComponent& renderer, float alpha, bool noDepthWrite) {
  if (renderer.sharedMaterial(0)) fade(renderer.material(0), alpha, noDepthWrite);
}

RendererComponent* rendererOf(const GameObject* object) {
  return object ? object->getComponent<RendererComponent>() : nullptr;
}

}  // namespace soak::course
