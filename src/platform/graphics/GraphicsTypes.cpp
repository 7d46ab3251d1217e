/*
 * Adds the graphics components to the registry passed in, among them the virtual camera and brain
 * of the camera rig. CameraRigSystem is an engine system rather than a component, so it has no
 * entry here.
 */
#include "platform/graphics/GraphicsTypes.h"

#include "platform/graphics/Camera.h"
#include "platform/graphics/CameraBrain.h"
#include "platform/graphics/LiquidEffect.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/graphics/TextLabel3D.h"
#include "platform/graphics/VirtualCamera.h"

namespace soak {

void registerGraphicsTypes(TypeRegistry& types) {
  types.add<MeshRenderer>();
  types.add<SkinnedMeshRenderer>();
  types.add<ParticleSystem>();
  types.add<LiquidEffect>();
  types.add<TextLabel3D>();
  types.add<Camera>();
  types.add<VirtualCamera>();
  types.add<CameraBrain>();
}

}  // namespace soak
