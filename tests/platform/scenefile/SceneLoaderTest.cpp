/*
 * Loads small scene files, written by each test into a temporary folder, and checks what
 * SceneLoader builds in a World or how it refuses them. The Lamp component gives the loader fields
 * of many kinds to fill and counts how many lamps have come into play. The fixture registers Lamp
 * before a test starts and keeps one world, type registry and prefab library for all loads in that
 * test. The tests go from accepted values, references and prefabs to refusals, where the exact
 * message matters and no object may stay behind, and then to the depth limits.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/scenefile/SceneLoader.h"

namespace soak {
namespace {

namespace fs = std::filesystem;

// The names given in reflect are the keys a scene file uses under "fields". A field that isn't
// registered there is unknown to the loader.
class Lamp : public Component {
  SOAK_COMPONENT(Lamp)
  float brightness = 1;
  int level = 0;
  bool on = false;
  std::string label;
  Vec3 offset{0, 0, 0};
  Color tint;
  Ref<GameObject> target;
  Ref<Lamp> partner;
  std::vector<int> steps;
  std::vector<Ref<GameObject>> others;
  Ref<GameObject> spawn;
  // Shared by all lamps and raised in onCreated, so it counts the lamps brought into play and not
  // those merely read from a file.
  static inline int created = 0;
  void onCreated() override { ++created; }

  static void reflect(TypeBuilder<Lamp>& t) {
    t.field("brightness", &Lamp::brightness)
        .field("level", &Lamp::level)
        .field("on", &Lamp::on)
        .field("label", &Lamp::label)
        .field("offset", &Lamp::offset)
        .field("tint", &Lamp::tint)
        .field("target", &Lamp::target)
        .field("partner", &Lamp::partner)
        .field("steps", &Lamp::steps)
        .field("others", &Lamp::others)
        .field("spawn", &Lamp::spawn)
        .field("hidden", &Lamp::hidden, Access::Private);
  }

 private:
  // Registered as private so that a test can see the loader refuse to set it.
  int hidden = 0;
};

class SceneLoaderTest : public ::testing::Test {
 protected:
  // The process id keeps test runs that go on at the same time out of each other's files.
  fs::path dir = fs::temp_directory_path() / ("soak-scenefile-" + std::to_string(::getpid()));
  World world;
  TypeRegistry types;
  PrefabLibrary prefabs;

  void SetUp() override {
    fs::create_directories(dir / "prefabs");
    // Must come before any load, since a component type the registry doesn't know makes the whole
    // file fail.
    types.add<Lamp>();
    // The count is static and would otherwise carry over from the test before.
    Lamp::created = 0;
  }
  void TearDown() override { fs::remove_all(dir); }
  void write(const std::string& name, const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before a loader opens it. Writing the same name again replaces the earlier text.
    std::ofstream(dir / name) << text;
  }
  Status load(const std::string& name) {
    // The loader lasts for one call only. What it built stays in world and prefabs, so a second
    // load in the same test meets the results of the first.
    SceneLoader loader(world, types, prefabs, dir);
    return loader.load(name);
  }
};

TEST_F(SceneLoaderTest, ObjectsComponentsAndEveryKindOfValue) {
  // The lamp in Room refers to Shade and Other, which both come later in the file, so references
  // can't be settled while the objects are still being read in order.
  write("scene.json", R"({
    "objects": [
      {"name": "Room", "tag": "Road", "position": [1, 2, 3], "rotation": [0, 90, 0],
       "scale": [2, 2, 2],
       "components": [{"type": "Lamp", "fields": {
          "brightness": 0.5, "level": 3, "on": true, "label": "desk", "offset": [0, 1, 0],
          "tint": "#ff000080", "target": {"ref": "Room/Shade"},
          "partner": {"ref": "Other"}, "steps": [1, 2, 3],
          "others": [{"ref": "Other"}, null]}}],
       "children": [{"name": "Shade", "active": false}]},
      {"name": "Other", "components": [{"type": "Lamp", "enabled": false}]}
    ]})");
  // The load in the message runs only if the first one fails, so a passing test builds the scene
  // once. The count of lamps at the end depends on that.
  ASSERT_TRUE(load("scene.json")) << load("scene.json").message;
  GameObject* room = world.findRoot("Room");
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->tag(), "Road");
  EXPECT_EQ(room->transform().localPosition(), Vec3(1, 2, 3));
  // The angle passes through a rotation and back, so it is compared with a tolerance, unlike the
  // position.
  EXPECT_NEAR(room->transform().localEulerAngles().y, 90.0f, 1e-3f);
  auto* lamp = room->getComponent<Lamp>();
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->brightness, 0.5f);
  EXPECT_EQ(lamp->level, 3);
  EXPECT_TRUE(lamp->on);
  EXPECT_EQ(lamp->label, "desk");
  // The last two digits of the colour are its alpha: hex 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(lamp->tint.a, 128.0f / 255, 1e-6f);
  EXPECT_EQ(lamp->target.get(), room->child(0));
  EXPECT_FALSE(room->child(0)->activeSelf());
  GameObject* other = world.findRoot("Other");
  // The file names an object, but partner is a Ref<Lamp>, so it ends up at the Lamp on that
  // object.
  EXPECT_EQ(lamp->partner.get(), other->getComponent<Lamp>());
  EXPECT_FALSE(other->getComponent<Lamp>()->enabled());
  EXPECT_EQ(lamp->steps, (std::vector<int>{1, 2, 3}));
  // The null item keeps its place in the list as an empty reference.
  EXPECT_EQ(lamp->others.size(), 2u);
  EXPECT_EQ(Lamp::created, 2);  // both came into play once every field was set
}

TEST_F(SceneLoaderTest, PrefabsWithOverridesAndInnerReferences) {
  // The reference starts at the prefab's own name, although the copies made from it are called
  // Left and Right.
  write("prefabs/lamp.json", R"({
    "prefabs": [
      {"name": "Lamp", "components": [{"type": "Lamp", "fields": {
          "level": 1, "target": {"ref": "Lamp/Bulb"}}}],
       "children": [{"name": "Bulb", "components": [{"type": "Lamp"}]}]}
    ]})");
  // A key under "set" is a component and field, with a path to the child in front where needed:
  // "Lamp.level" is on the copy's root and "Bulb/Lamp.label" on its child Bulb.
  write("level.json", R"({
    "include": ["prefabs/lamp.json"],
    "objects": [
      {"prefab": "Lamp", "name": "Left", "position": [-3, 0, 0]},
      {"prefab": "Lamp", "name": "Right", "position": [3, 0, 0],
       "set": {"Lamp.level": 7, "Bulb/Lamp.label": "bright"}},
      {"name": "Spawner", "components": [{"type": "Lamp", "fields": {"spawn": {"prefab": "Lamp"}}}]}
    ]})");
  Status s = load("level.json");
  ASSERT_TRUE(s) << s.message;
  GameObject* left = world.findRoot("Left");
  GameObject* right = world.findRoot("Right");
  ASSERT_TRUE(left && right);
  // The overrides for Right must change neither the prefab nor its other copy, so Left still has
  // the level of 1 from the prefab.
  EXPECT_EQ(left->getComponent<Lamp>()->level, 1);
  EXPECT_EQ(right->getComponent<Lamp>()->level, 7);
  EXPECT_EQ(right->child(0)->getComponent<Lamp>()->label, "bright");
  EXPECT_EQ(left->child(0)->getComponent<Lamp>()->label, "");
  // Each copy's reference points at its own bulb.
  EXPECT_EQ(left->getComponent<Lamp>()->target.get(), left->child(0));
  EXPECT_EQ(right->getComponent<Lamp>()->target.get(), right->child(0));
  GameObject* tmpl = prefabs.find("Lamp");
  ASSERT_NE(tmpl, nullptr);
  EXPECT_TRUE(tmpl->isTemplate());
  // A field given as a prefab refers to the template itself, not to a new copy.
  EXPECT_EQ(world.findRoot("Spawner")->getComponent<Lamp>()->spawn.get(), tmpl);
  // Templates survive scene loads.
  world.scenes().addScene("Empty", nullptr);
  // The switch clears away Left with the old scene, while the prefab can still be found.
  world.loadSceneNow("Empty");
  EXPECT_NE(prefabs.find("Lamp"), nullptr);
  EXPECT_EQ(world.findRoot("Left"), nullptr);
}

TEST_F(SceneLoaderTest, BadFilesAreRefusedWholeWithAPreciseMessage) {
  // A message names the file, the path of the object, then the component and field, and last the
  // reason. List items count from 0, so item 1 is the second. 4294967297 is 2^32 + 1, which would
  // turn into 1 if it were cut to 32 bits, and -2147483649 is one below the smallest int. An
  // object without a name goes by its prefab's, and a refused include is reported under its own
  // path.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "Lamp", "fields": {"level": "x"}}]}]})",
       "bad.json: A: Lamp.level: expected an integer"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Lamp", "fields": {"level": 4294967297}}]}]})",
       "bad.json: A: Lamp.level: expected an integer from -2147483648 to 2147483647, got "
       "4294967297"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Lamp", "fields": {"steps": [1, -2147483649]}}]}]})",
       "bad.json: A: Lamp.steps: item 1: expected an integer from -2147483648 to 2147483647, got "
       "-2147483649"},
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Lamp",
         "fields": {"nope": 1}}]}]}]})",
       "bad.json: A/B: Lamp.nope: no such field"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Lamp", "fields": {"hidden": 1}}]}]})",
       "bad.json: A: Lamp.hidden: private fields cannot be set"},
      {R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})",
       "bad.json: A: unknown key \"postion\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Heater"}]}]})",
       "bad.json: A: unknown component type 'Heater'"},
      {R"({"objects": [{"prefab": "Ghost"}]})", "bad.json: Ghost: unknown prefab 'Ghost'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Lamp",
         "fields": {"target": {"ref": "A/Missing"}}}]}]})",
       "bad.json: A: Lamp.target: no object at 'A/Missing'"},
      {R"({"objects": [{"name": "A", "position": [1, 2]}]})",
       "bad.json: A: position: expected [x, y, z]"},
      {R"({"include": ["../../etc/passwd"]})", "../../etc/passwd: leaves the content folder"},
      {R"({"objects": [{"name": "A"}], "extra": 1})", "bad.json: unknown key \"extra\""},
  };
  for (const auto& c : cases) {
    write("bad.json", c.text);
    // A good object first: it must not stay behind.
    Status s = load("bad.json");
    EXPECT_FALSE(s);
    EXPECT_EQ(s.message, c.message);
    // Destroyed objects go at the end of a frame, so one step has to pass before the roots are
    // counted.
    world.step(0.01f);
    EXPECT_TRUE(world.roots().empty()) << c.message;
  }
  write("broken.json", "{\"objects\": [");
  Status s = load("broken.json");
  EXPECT_FALSE(s);
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the message and leaves the parser's own wording open.
  EXPECT_EQ(s.message.rfind("broken.json: not valid JSON", 0), 0u) << s.message;
  // Several of the refused files describe a Lamp, yet none of them may have come into play.
  EXPECT_EQ(Lamp::created, 0);
}

/// A scene of `depth` objects, each the only child of the one before, named N1, N2, ...
std::string nestedObjects(int depth) {
  // For a depth of 2 this gives {"objects": [{"name": "N1", "children": [{"name": "N2"}]}]}.
  std::string text = R"({"objects": [)";
  for (int i = 1; i <= depth; ++i) {
    text += R"({"name": "N)" + std::to_string(i) + '"';
    if (i < depth) text += R"(, "children": [)";
  }
  // Closes the innermost object, which has no children list. Each "]}" after it closes one list
  // and the object that holds it, and the last pair closes "objects" and the file.
  text += "}";
  for (int i = 1; i < depth; ++i) text += "]}";
  return text + "]}";
}

TEST_F(SceneLoaderTest, DeeplyNestedFilesAreRefusedInsteadOfExhaustingTheStack) {
  // 64 is the deepest nesting of children that is accepted.
  write("deep.json", nestedObjects(64));
  EXPECT_TRUE(load("deep.json"));

  // The message names the last object allowed, N64, whose children would be one level too deep.
  std::string path64 = "N1";
  for (int i = 2; i <= 64; ++i) path64 += "/N" + std::to_string(i);
  // Each object adds two levels of JSON, itself and its list. 65 objects need only 131, so the
  // limit on children answers first, while 16000 go far past 288 and are stopped by the JSON
  // limit, with no object named.
  struct Case {
    int depth;
    std::string message;
  } cases[] = {
      {65, "deep.json: " + path64 + ": children nest deeper than 64 levels"},
      {16000, "deep.json: nests deeper than 288 levels of JSON"},
  };
  for (const auto& c : cases) {
    world.step(0.01f);
    write("deep.json", nestedObjects(c.depth));
    Status s = load("deep.json");
    EXPECT_FALSE(s) << c.depth;
    EXPECT_EQ(s.message, c.message) << c.depth;
  }

  // A field value of arrays in arrays, a megabyte deep.
  std::string deepValue = R"({"objects": [{"name": "A", "components": [{"type": "Lamp",
      "fields": {"steps": )" +
                          std::string(500000, '[') + std::string(500000, ']') + "}}]}]}";
  write("deep.json", deepValue);
  Status s = load("deep.json");
  EXPECT_EQ(s.message, "deep.json: nests deeper than 288 levels of JSON");
  // Checking a file without a world has to hold to the same limit.
  EXPECT_FALSE(SceneLoader::check("deep.json", types, dir));
}

TEST_F(SceneLoaderTest, TheJsonDepthLimitCountsTheObjectsAndListsAValueIsIn) {
  // The field value sits in six objects and lists (the file, "objects", the object,
  // "components", the component, "fields"), then in `lists` more; the limit is 288.
  struct Case {
    int lists;
    const char* innermost;
    bool tooDeep;
  } cases[] = {
      {283, "", false},   // the innermost list is at depth 288 and holds nothing
      {284, "", true},    // ... at 289
      {282, "1", false},  // the number is read at depth 288
      {283, "1", true},   // ... at 289
  };
  for (const auto& c : cases) {
    // With 282 lists the number sits in 6 + 282 = 288 objects and lists, just within the limit;
    // one more list puts it at 289.
    write("deep.json", R"({"objects": [{"name": "A", "components": [{"type": "Lamp",
        "fields": {"steps": )" +
                           std::string(c.lists, '[') + c.innermost + std::string(c.lists, ']') +
                           "}}]}]}");
    Status s = load("deep.json");
    EXPECT_FALSE(s) << c.lists;  // too deep, or not a list of numbers
    // Cases within the limit fail as well, since nested lists don't fit steps, so all that is
    // asked of them is a different message.
    EXPECT_EQ(s.message == "deep.json: nests deeper than 288 levels of JSON", c.tooDeep)
        << c.lists << " " << c.innermost << ": " << s.message;
  }
}

TEST_F(SceneLoaderTest, RepeatedKeysAndLongObjectsAndListsReadAsWritten) {
  // A repeated key takes the later value; objects and lists longer than a few members.
  write("scene.json", R"({"objects": [{"name": "A", "components": [{"type": "Lamp",
      "fields": {"level": 1, "brightness": 0.5, "on": true, "label": "x", "offset": [1, 2, 3],
                 "tint": [0.1, 0.2, 0.3, 0.4], "target": null, "partner": null,
                 "others": [], "spawn": null, "steps": [1, 2, 3, 4, 5, 6, 7, 8, 9],
                 "level": 5}}],
      "name": "B"}]})");
  ASSERT_TRUE(load("scene.json"));
  // The object has two names in the file, and the later one, B, must be the one it gets.
  GameObject* b = world.findRoot("B");
  ASSERT_NE(b, nullptr);
  auto* lamp = b->getComponent<Lamp>();
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->level, 5);
  EXPECT_FLOAT_EQ(lamp->brightness, 0.5f);
  EXPECT_EQ(lamp->label, "x");
  EXPECT_EQ(lamp->offset, Vec3(1, 2, 3));
  // A colour can also be a list of numbers, the fourth being its alpha.
  EXPECT_FLOAT_EQ(lamp->tint.a, 0.4f);
  EXPECT_EQ(lamp->steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// check() gets the types and the folder but no world, so a good file passes and still builds
// nothing. A file that isn't there is a failure, not an empty scene.
TEST_F(SceneLoaderTest, CheckValidatesWithoutTouchingTheWorld) {
  write("ok.json", R"({"objects": [{"name": "A", "components": [{"type": "Lamp"}]}]})");
  EXPECT_TRUE(SceneLoader::check("ok.json", types, dir));
  EXPECT_FALSE(SceneLoader::check("missing.json", types, dir));
  EXPECT_TRUE(world.roots().empty());
}

}  // namespace
}  // namespace soak
