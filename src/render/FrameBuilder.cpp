/*
 * Each build empties and refills the same list, so a returned reference shows the latest frame.
 */
#include "render/FrameBuilder.h"

#include "platform/core/World.h"

namespace soak {

FrameBuilder::FrameBuilder() : scene_(meshes_) {}

DrawList& FrameBuilder::build(World& world, double seconds) {
  list_.clearAll();
  scene_.build(world, list_);
  ui_.build(world, list_, seconds);
  return list_;
}

}  // namespace soak
