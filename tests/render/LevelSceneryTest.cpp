// Every level's roadside scenery and ball games stand on the beach that its road is drawn with,
// read from the level files as the game ships them.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "StripProbe.h"
#include "render/RoadStrip.h"

namespace soak {
namespace {

using nlohmann::json;

// Callers pass an empty json for a missing key, which is no array and so gives the fallback, as
// does a list that is not three long.
Vec3 vec(const json& v, Vec3 fallback) {
  if (!v.is_array() || v.size() != 3) return fallback;
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// The pointer leads into `scene`, so it is good only as long as the scene lives. The first object
// of that name wins, and null means there is none.
const json* object(const json& scene, const std::string& name) {
  for (const json& o : scene["objects"])
    if (o.value("name", "") == name) return &o;
  return nullptr;
}

/// A prefab of the course's extras by name.
const json* prefab(const std::string& name) {
  // Parsed on the first call and kept for the whole run, so the pointers handed out stay good. The
  // path is relative: the tests must run from the directory that holds src.
  static const json extras = [] {
    std::ifstream in("src/content/prefabs/extras.json");
    return json::parse(in);
  }();
  for (const json& p : extras["prefabs"])
    if (p.value("name", "") == name) return &p;
  return nullptr;
}

TEST(LevelSceneryTest, EveryPalmUmbrellaLoungerHutAndBallGameStandsOnTheBeach) {
  int levels = 0;
  for (const auto& entry : std::filesystem::directory_iterator("src/content/scenes")) {
    const std::string file = entry.path().filename().string();
    if (!file.starts_with("Level") || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const json scene = json::parse(in);
    const json* surface = object(scene, "Road Surface");
    ASSERT_TRUE(surface) << file;
    std::vector<RoadPiece> pieces;
    for (const json& p : (*surface)["children"]) {
      const float yaw = vec(p.value("rotation", json()), {0, 0, 0}).y * 3.14159265f / 180.0f;
      const Vec3 scale = vec(p["scale"], {1, 1, 1});
      // A piece is its middle, its direction, its width and its length. Yaw 0 points along +z and
      // yaw 90 along +x.
      pieces.push_back(
          {vec(p["position"], {0, 0, 0}), {std::sin(yaw), 0, std::cos(yaw)}, scale.x, scale.z});
    }
    // The strip is built from the whole road at once, since how neighbouring pieces meet decides
    // where the beach lies.
    const std::vector<Mesh> strip = buildRoadStrip(pieces);
    int items = 0;
    for (const char* side : {"LeftObjects", "RightObjects"}) {
      const json* group = object(scene, side);
      ASSERT_TRUE(group) << file;
      const Vec3 origin = vec(group->value("position", json()), {0, 0, 0});
      for (const json& item : (*group)["children"]) {
        // Item positions are relative to their group, so the group's own position is added first.
        const Vec3 at = origin + vec(item["position"], {0, 0, 0});
        // Its middle and a stride around it: nothing of it over the sea or on the road.
        for (const Vec3& d : {Vec3(0, 0, 0), Vec3(1.5f, 0, 0), Vec3(-1.5f, 0, 0), Vec3(0, 0, 1.5f),
                              Vec3(0, 0, -1.5f)}) {
          EXPECT_TRUE(covered(strip, at + d, {3}, 0))
              << file << ": " << item.value("prefab", "?") << " at " << at.x << ", " << at.z;
          // The kerb, slot 2, is probed apart from slots 0 and 1 because its top lies at
          // kKerbHeight and theirs at 0.
          EXPECT_FALSE(covered(strip, at + d, {0, 1}, 0) ||
                       covered(strip, at + d, {2}, RoadStripSizes::kKerbHeight))
              << file;
        }
        ++items;
      }
    }
    // Without this a level whose lists are empty would pass with nothing checked.
    EXPECT_GT(items, 10) << file;
    // The players, nets and flags of the ball games on the beach, further out.
    if (const json* games = object(scene, "Ball Games")) {
      for (const json& game : (*games)["children"]) {
        const json* kind = prefab(game.value("prefab", ""));
        ASSERT_TRUE(kind) << file << ": " << game.value("prefab", "?");
        const Vec3 at = vec(game["position"], {0, 0, 0});
        const float yaw = vec(game.value("rotation", json()), {0, 0, 0}).y * 3.14159265f / 180.0f;
        for (const json& part : (*kind)["children"]) {
          const Vec3 o = vec(part.value("position", json()), {0, 0, 0});
          // Turns the part's offset by the game's yaw, the same way round as the road directions
          // above: at yaw 90 an offset of (0, 0, 2) becomes (2, 0, 0). The part's height is left
          // out, as the question is what ground lies under it.
          const Vec3 p = at + Vec3(o.x * std::cos(yaw) + o.z * std::sin(yaw), 0,
                                   -o.x * std::sin(yaw) + o.z * std::cos(yaw));
          EXPECT_TRUE(covered(strip, p, {3}, 0))
              << file << ": " << part.value("name", "?") << " of " << game.value("prefab", "?")
              << " at " << p.x << ", " << p.z;
        }
      }
    }
    ++levels;
  }
  // Guards against a folder where no file matches, which would otherwise pass without a single
  // check.
  EXPECT_GE(levels, 6);
}

}  // namespace
}  // namespace soak
