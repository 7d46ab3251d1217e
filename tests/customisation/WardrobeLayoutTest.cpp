// The wardrobe as a player sees it on a phone: the preview character stands whole in the
// open space between the title and the board of items, on a plain phone and on a tall one
// with a notch, so that a hat or a pair of glasses tried on is never hidden behind a label.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/App.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/RendererComponent.h"
#include "platform/ui/RectTransform.h"
#include "render/MeshLibrary.h"
#include "tools/ScriptLine.h"
#include "tools/SimDriver.h"

namespace soak {
namespace {

namespace fs = std::filesystem;

/// Lowest and highest screen y (pixels from the bottom) of a rectangle of the interface.
struct Span {
  float bottom = 1e9f;
  float top = -1e9f;
};

Span uiSpan(GameObject& g) {
  auto* r = g.getComponent<RectTransform>();
  const Vec3 p = g.transform().position();
  const float h = r->size().y * g.transform().lossyScale().y;
  const float bottom = p.y - r->pivot().y * h;
  return {bottom, bottom + h};
}

/// The screen span of everything the character under `root` shows, by its meshes' boxes.
Span characterSpan(GameObject& root, const Camera& camera, MeshLibrary& meshes) {
  Span s;
  for (RendererComponent* r : root.getComponentsInChildren<RendererComponent>()) {
    if (!r->enabled() || !r->gameObject().activeInHierarchy() || r->mesh().empty()) continue;
    const MeshBounds b = meshes.model(r->mesh()).bounds;
    const Vec3 lo = b.min(), hi = b.max();
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                       corner & 4 ? hi.z : lo.z};
      const float y = camera.worldToScreen(r->transform().transformPoint(local)).y;
      s.bottom = std::min(s.bottom, y);
      s.top = std::max(s.top, y);
    }
  }
  return s;
}

struct Phone {
  const char* name;
  int width, height;
  int notch, homeBar;  // pixels of the safe area's insets above and below
};

class WardrobeLayout : public ::testing::TestWithParam<Phone> {};

TEST_P(WardrobeLayout, ThePreviewStandsBetweenTheTitleAndTheItems) {
  const Phone phone = GetParam();
  const fs::path data = fs::temp_directory_path() / ("soak-wardrobe-" + std::string(phone.name));
  fs::remove_all(data);
  AppOptions options;
  options.dataDir = data;
  options.screenWidth = phone.width;
  options.screenHeight = phone.height;
  App app(options);
  ASSERT_TRUE(app.init());
  app.world().screen().safeArea = {0, static_cast<float>(phone.homeBar),
                                   static_cast<float>(phone.width),
                                   static_cast<float>(phone.height - phone.notch - phone.homeBar)};
  std::ostringstream out, err;
  tools::SimDriver driver(app, out, err, 1.0f / 60);
  std::istringstream script(
      "boot\nseconds 5\ntap GameCanvas/StartPanel/CustomizationButton\nframes 2\n"
      // The tallest hat and a pair of glasses, on both bodies.
      "tap GameCanvas/CustomizationPanel/Board/Hats/Hat4\n"
      "tap GameCanvas/CustomizationPanel/Board/Glasses/Glasses3\nframes 2\n");
  ASSERT_EQ(driver.run(script), 0) << err.str();

  World& world = app.world();
  GameObject* preview = tools::findByPath(world, "Main Camera/OutfitPreview");
  GameObject* title = tools::findByPath(world, "GameCanvas/CustomizationPanel/Title");
  GameObject* board = tools::findByPath(world, "GameCanvas/CustomizationPanel/Board");
  ASSERT_TRUE(preview && title && board);
  ASSERT_TRUE(preview->activeInHierarchy());
  const Camera* camera = Camera::main(world);
  ASSERT_NE(camera, nullptr);
  MeshLibrary meshes;
  for (const char* gender : {"Male", "Female"}) {
    std::istringstream choose(std::string("tap GameCanvas/CustomizationPanel/Genders/") + gender +
                              "\nframes 2\n");
    ASSERT_EQ(driver.run(choose), 0) << err.str();
    const Span character = characterSpan(*preview, *camera, meshes);
    const Span above = uiSpan(*title), below = uiSpan(*board);
    EXPECT_LT(character.top, above.bottom) << phone.name << ", " << gender << ": under the title";
    EXPECT_GT(character.bottom, below.top) << phone.name << ", " << gender << ": over the board";
    // Big enough to see what is worn: at least a sixth of the screen's height.
    EXPECT_GT(character.top - character.bottom, static_cast<float>(phone.height) / 6) << phone.name;
  }
  fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Phones, WardrobeLayout,
                         ::testing::Values(Phone{"plain", 1080, 1920, 0, 0},
                                           Phone{"notched", 1170, 2532, 141, 102}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace soak
