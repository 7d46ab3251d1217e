#pragma once
// A world with one canvas and helpers to lay out elements and tap the screen.

#include <string>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace soak::test {

struct UiTestWorld {
  World world;
  GameObject* canvas = nullptr;

  explicit UiTestWorld(int width = 1080, int height = 1920) {
    world.screen().resize(width, height);
    canvas = &world.createObject("Canvas");
    canvas->addComponent<Canvas>();
  }

  /// An element under `parent` with the given layout.
  GameObject& element(const std::string& name, GameObject& parent, Vec2 anchorMin, Vec2 anchorMax,
                      Vec2 pivot, Vec2 sizeDelta, Vec2 anchored = {0, 0}) {
    GameObject& g = world.createObject(name, &parent);
    auto& r = g.addComponent<RectTransform>();
    r.setAnchors(anchorMin, anchorMax);
    r.setPivot(pivot);
    r.setSizeDelta(sizeDelta);
    r.setAnchoredPosition(anchored);
    return g;
  }

  /// A centred square button of `side` units at `anchored`, counting its clicks.
  Button& button(const std::string& name, GameObject& parent, Vec2 anchored, float side,
                 int* clicks) {
    GameObject& g =
        element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {side, side}, anchored);
    g.addComponent<Image>();
    auto& b = g.addComponent<Button>();
    if (clicks) b.onClick.addListener([clicks] { ++*clicks; });
    return b;
  }

  void frame() { world.step(1.0f / 60.0f); }
  void down(Vec2 p) {
    world.input().pointerDown(p);
    frame();
  }
  void move(Vec2 p) {
    world.input().pointerMove(p);
    frame();
  }
  void up() {
    world.input().pointerUp();
    frame();
  }
  void tap(Vec2 p) {
    down(p);
    up();
  }
  UiSystem& ui() { return UiSystem::of(world); }
};

}  // namespace soak::test
