#pragma once
// One frame's drawing without a graphics context: the world seen from the main
// camera, then the canvases, into one draw list that a GPU back end draws.

#include "render/DrawList.h"
#include "render/MeshLibrary.h"
#include "render/SceneDrawBuilder.h"
#include "render/UiDrawBuilder.h"

namespace soak {

class World;

/// Builds draw lists frame after frame, keeping meshes and memory between frames.
class FrameBuilder {
 public:
  FrameBuilder();

  /// Rebuilds the draw list from the world as it stands; `seconds` is real time (for blinking).
  DrawList& build(World& world, double seconds);
  /// The list built last (front ends add their own overlays to its canvas batch).
  DrawList& list() { return list_; }
  /// The meshes made so far.
  MeshLibrary& meshes() { return meshes_; }

 private:
  MeshLibrary meshes_;
  SceneDrawBuilder scene_;
  UiDrawBuilder ui_;
  DrawList list_;
};

}  // namespace soak
