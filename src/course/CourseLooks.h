#pragma once
// Small helpers the course objects share to fade their looks.

#include "platform/core/MathTypes.h"

namespace soak {

class GameObject;
class Material;
class RendererComponent;

namespace course {

/// The colour `c` with alpha `alpha`.
inline Color withAlpha(Color c, float alpha) {
  c.a = alpha;
  return c;
}

/// Sets the alpha of every own material of `renderer` (made from the shared ones
/// on first use, so other users keep theirs) and marks it see-through; with
/// `noDepthWrite` also sets the float "_ZWrite" to 0.
void fadeMaterials(RendererComponent& renderer, float alpha, bool noDepthWrite);
/// The same for the first material only.
void fadeFirstMaterial(RendererComponent& renderer, float alpha, bool noDepthWrite);
/// The renderer (plain or skinned mesh) on `object`, if any.
RendererComponent* rendererOf(const GameObject* object);

}  // namespace course
}  // namespace soak
