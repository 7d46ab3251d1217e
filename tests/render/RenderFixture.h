#pragma once
// A small world with a main camera, and helpers to place things in it and read
// what the draw list made of them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "render/DrawList.h"
#include "render/FrameBuilder.h"

namespace soak {

class RenderFixture : public ::testing::Test {
 protected:
  RenderFixture() {
    world.screen().resize(540, 960);
    GameObject& cam = world.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 5, -10});
    camera = &cam.addComponent<Camera>();
  }

  /// An object with a mesh renderer of `mesh` at `position`, with its own material.
  MeshRenderer& place(const std::string& mesh, Vec3 position, Color color = {1, 1, 1, 1},
                      bool transparent = false) {
    GameObject& g = world.createObject(mesh);
    g.transform().setPosition(position);
    auto material = std::make_shared<Material>();
    material->setColor(color);
    material->setTransparent(transparent);
    return g.addComponent<MeshRenderer>(mesh, material);
  }

  DrawList& build() { return frames.build(world, 0.0); }

  World world;
  Camera* camera = nullptr;
  FrameBuilder frames;
};

/// The largest of a coordinate over a batch's vertices.
template <class V, class F>
float maxOf(const Geometry<V>& g, F coordinate) {
  float m = -1e30f;
  for (const V& v : g.vertices) m = std::max(m, coordinate(v));
  return m;
}

}  // namespace soak
