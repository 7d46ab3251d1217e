/*
 * Turns a JSON file into game objects in two passes. Includes are loaded first; then the file's
 * prefabs and objects are built as templates, while the values of component fields are only
 * queued. The second pass converts and sets the queued values, when everything a reference may
 * name exists. Only after that do the prefabs enter the library and the objects go live, so an
 * error status from either pass can still destroy the file's templates. The same route, run in a
 * scratch world, serves to check a file.
 */
#include "platform/scenefile/SceneLoader.h"

#include <deque>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/core/TextFile.h"
#include "platform/scenefile/JsonReader.h"
#include "platform/scenefile/ValueJson.h"

namespace soak {

// File order matters: fields are applied in the order a designer wrote them.
using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

// The file being loaded counts too: a chain of 16 files passes and the 17th is refused.
constexpr int kMaxIncludeDepth = 16;
// Reading a hierarchy calls itself once per level; a fixed limit keeps a damaged
// or generated file from exhausting the stack. Real scenes nest a dozen levels.
constexpr int kMaxObjectDepth = 64;
// The same for JSON itself (a field value of arrays in arrays), with room for
// the objects above and their components' values.
constexpr int kMaxJsonDepth = 4 * kMaxObjectDepth + 32;

/// One file being built: its objects as templates, and field values waiting
/// until every object exists (so that references can point forwards).
struct Build {
  std::string file;
  std::vector<GameObject*> roots;    // top-level objects, in file order
  std::vector<GameObject*> prefabs;  // templates defined by this file
  std::vector<std::string> prefabNames;
  struct FieldSet {
    Ref<Component> component;
    const FieldInfo* field;
    const json* value;         // in the file's document, which outlives the build
    const std::string* where;  // in `paths`
  };
  // Applied from first to last, so when two entries set the same field the later one wins.
  std::vector<FieldSet> sets;
  // A deque because adding at its end leaves the existing strings where they are; a vector would
  // move them as it grew and break the `where` pointers.
  std::deque<std::string> paths;  // object paths for messages, one per object with fields

  // Puts file, object path and reason in one line, as in "level.json: Player/Arm: unknown key". An
  // empty `where` drops the middle part, for errors about the file itself.
  Status fail(const std::string& where, const std::string& what) const {
    return Status::fail(file + ": " + (where.empty() ? "" : where + ": ") + what);
  }
};

// "#2" picks the child at index 2, which reaches children that share a name. A lone "#" is looked
// up as a name.
GameObject* childBySegment(GameObject& g, std::string_view seg) {
  if (seg.size() > 1 && seg[0] == '#') {
    std::size_t i = std::strtoul(std::string(seg.substr(1)).c_str(), nullptr, 10);
    return g.child(i);
  }
  return g.findChild(seg);
}

// Takes one segment per turn: "Arm/#0/Lamp" goes to Arm, then its child 0, then Lamp. An empty
// path gives back `g` itself, which overrides and references without a child part rely on. A
// segment that finds nothing ends the walk with null.
GameObject* descend(GameObject* g, std::string_view rest) {
  while (g && !rest.empty()) {
    std::size_t slash = rest.find('/');
    std::string_view seg = rest.substr(0, slash);
    g = childBySegment(*g, seg);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
  }
  return g;
}

// The first pass: creates objects and components from JSON and applies name, tag, active state and
// transform at once. Component fields go through queue() into the Build, which must therefore
// outlive this builder. It never destroys anything on an error; that is left to loadFile.
class FileBuilder {
 public:
  FileBuilder(World& w, const TypeRegistry& t, PrefabLibrary& p, Build& b)
      : world_(w), types_(t), prefabs_(p), b_(b) {}

  /// Builds one object entry at nesting `depth` (1 for a top-level object).
  Status object(const json& j, GameObject* parent, const std::string& parentPath, GameObject*& out,
                int depth = 1) {
    if (!j.is_object()) return b_.fail(parentPath, "an object entry must be a JSON object");
    if (depth > kMaxObjectDepth)
      return b_.fail(parentPath,
                     "children nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    std::string name = j.value("name", std::string());
    GameObject* g = nullptr;
    std::string path;
    if (auto p = j.find("prefab"); p != j.end()) {
      if (!p->is_string()) return b_.fail(parentPath, "\"prefab\" must be a name");
      const std::string& prefab = p->get_ref<const std::string&>();
      // The library is asked first, so its prefab wins over one of the same name in this file. The
      // file's own prefabs are not in the library until the whole file has succeeded, hence the
      // second lookup.
      GameObject* tmpl = prefabs_.find(prefab);
      if (!tmpl) tmpl = localPrefab(prefab);
      if (!tmpl)
        return b_.fail(join(parentPath, name.empty() ? prefab : name),
                       "unknown prefab '" + prefab + "'");
      // The copy carries the prefab's own name unless the entry gives another, so the path is made
      // from the name it ends up with.
      g = &world_.copyAsTemplate(*tmpl, parent);
      if (!name.empty()) g->setName(name);
      path = join(parentPath, g->name());
    } else {
      if (name.empty()) return b_.fail(parentPath, "an object needs a \"name\"");
      g = &world_.createTemplate(name, parent);
      path = join(parentPath, name);
    }
    // Set before the other keys are read, so that the caller can still destroy this object when
    // one of them fails.
    out = g;
    const std::string* fieldsPath = nullptr;  // kept once the first field is queued
    // Keys take effect in the order they are written, so the order inside an entry matters, above
    // all for "set".
    for (auto& [keyText, value] : j.items()) {
      const std::string_view key = keyText;
      // Both were dealt with above; without this skip they would be refused as unknown keys.
      if (key == "name" || key == "prefab") continue;
      if (key == "tag") {
        if (!value.is_string()) return b_.fail(path, "\"tag\" must be a string");
        g->setTag(value.get<std::string>());
      } else if (key == "active") {
        if (!value.is_boolean()) return b_.fail(path, "\"active\" must be true or false");
        g->setActive(value.get<bool>());
      } else if (key == "position" || key == "rotation" || key == "scale") {
        Value v;
        if (auto s = valueFromJson(value, "vector3", nullptr, v); !s)
          return b_.fail(path, std::string(key) + ": " + s.message);
        Vec3 x(v.v);
        if (key == "position") g->transform().setLocalPosition(x);
        if (key == "rotation") g->transform().setLocalEulerAngles(x);
        if (key == "scale") g->transform().setLocalScale(x);
      } else if (key == "components") {
        if (!value.is_array()) return b_.fail(path, "\"components\" must be a list");
        // Each component shares `fieldsPath`, so the object's path is stored once however many
        // fields it sets.
        for (auto& c : value)
          if (auto s = component(c, *g, path, fieldsPath); !s) return s;
      } else if (key == "children") {
        if (!value.is_array()) return b_.fail(path, "\"children\" must be a list");
        for (auto& c : value) {
          GameObject* child = nullptr;
          if (auto s = object(c, g, path, child, depth + 1); !s) return s;
        }
      } else if (key == "set") {
        // Targets are looked up immediately, so a component or child added by this same entry must
        // be written before "set". Those copied from a prefab are already there.
        if (!value.is_object()) return b_.fail(path, "\"set\" must be an object of overrides");
        for (auto& [target, v] : value.items())
          if (auto s = override(*g, path, target, v); !s) return s;
      } else {
        return b_.fail(path, "unknown key \"" + std::string(key) + "\"");
      }
    }
    return {};
  }

 private:
  static std::string join(const std::string& a, const std::string& b) {
    return a.empty() ? b : a + "/" + b;
  }

  // Finds only prefabs already finished, as loadFile records each one after building it. A prefab
  // can thus build on those listed above it, not on itself or a later one. With a repeated name
  // the first is taken.
  GameObject* localPrefab(const std::string& name) {
    for (std::size_t i = 0; i < b_.prefabNames.size(); ++i)
      if (b_.prefabNames[i] == name) return b_.prefabs[i];
    return nullptr;
  }

  /// `kept` is the object's path as the build keeps it for messages: made on the first
  /// field queued, then shared by the object's other fields.
  Status component(const json& j, GameObject& g, const std::string& path,
                   const std::string*& kept) {
    auto t = j.is_object() ? j.find("type") : j.end();
    if (!j.is_object() || t == j.end() || !t->is_string())
      return b_.fail(path, "a component needs a \"type\"");
    const std::string& type = t->get_ref<const std::string&>();
    const TypeInfo* info = types_.find(type);
    if (!info) return b_.fail(path, "unknown component type '" + type + "'");
    if (!info->create) return b_.fail(path, type + " cannot be created from a file");
    // Attached before its keys are read, so that queue() has a component to refer to.
    Component& c = g.attach(info->create());
    for (auto& [keyText, value] : j.items()) {
      const std::string_view key = keyText;
      if (key == "type") continue;
      if (key == "enabled") {
        if (!value.is_boolean()) return b_.fail(path, type + ": \"enabled\" must be true or false");
        c.setEnabled(value.get<bool>());
      } else if (key == "fields") {
        if (!value.is_object()) return b_.fail(path, type + ": \"fields\" must be an object");
        for (auto& [field, v] : value.items())
          if (auto s = queue(c, *info, field, v, path, kept); !s) return s;
      } else {
        return b_.fail(path, type + ": unknown key \"" + std::string(key) + "\"");
      }
    }
    return {};
  }

  // Checks that the field exists and can be set, but leaves the value unread: it may refer to an
  // object further down the file. Errors in the value itself come up in loadFile's second pass.
  Status queue(Component& c, const TypeInfo& info, const std::string& field, const json& v,
               const std::string& path, const std::string*& kept) {
    const FieldInfo* f = info.field(field);
    if (!f) return b_.fail(path, std::string(info.name) + "." + field + ": no such field");
    if (!f->set)
      return b_.fail(path, std::string(info.name) + "." + field + ": private fields cannot be set");
    // The first field stores the path; later calls with the same `kept` reuse that string.
    if (!kept) kept = &b_.paths.emplace_back(path);
    b_.sets.push_back({Ref<Component>(c), f, &v, kept});
    return {};
  }

  // "Type.field" on the object itself, "child/path/Type.field" below it.
  Status override(GameObject& g, const std::string& path, const std::string& target,
                  const json& v) {
    // "Arm/Hand/Light.color" splits at its last slash into "Arm/Hand" and "Light.color", then at
    // the first dot into Light and color. Dots in child names do no harm, since only the part
    // after the last slash is searched for one.
    std::size_t slash = target.rfind('/');
    std::string objectPart = slash == std::string::npos ? "" : target.substr(0, slash);
    std::string member = slash == std::string::npos ? target : target.substr(slash + 1);
    std::size_t dot = member.find('.');
    if (dot == std::string::npos)
      return b_.fail(path, "override \"" + target + "\" must read [child/]Type.field");
    GameObject* on = descend(&g, objectPart);
    if (!on) return b_.fail(path, "override \"" + target + "\": no child '" + objectPart + "'");
    std::string type = member.substr(0, dot);
    Component* c = on->getComponentByName(type);
    if (!c) return b_.fail(join(path, objectPart), "override: no component " + type);
    // Starts null on each call, so every override stores its own path, which may be that of a
    // child.
    const std::string* kept = nullptr;
    return queue(*c, *types_.find(type), member.substr(dot + 1), v, join(path, objectPart), kept);
  }

  World& world_;
  const TypeRegistry& types_;
  PrefabLibrary& prefabs_;
  Build& b_;
};

}  // namespace

SceneLoader::SceneLoader(World& world, const TypeRegistry& types, PrefabLibrary& prefabs,
                         fs::path contentRoot)
    : world_(world), types_(types), prefabs_(prefabs), root_(std::move(contentRoot)) {}

// Works on the text of the path alone. With root "content", "a/../b.json" becomes "content/b.json"
// and passes, while "../b.json" comes out relative to the root as "../b.json" and is refused.
Status SceneLoader::resolvePath(const std::string& file, fs::path& out) const {
  fs::path p(file);
  if (p.is_absolute()) return Status::fail(file + ": files are named inside the content folder");
  fs::path full = (root_ / p).lexically_normal();
  fs::path rel = full.lexically_relative(root_.lexically_normal());
  if (rel.empty() || *rel.begin() == "..")
    return Status::fail(file + ": leaves the content folder");
  out = full;
  return {};
}

Status SceneLoader::load(const std::string& file, std::vector<GameObject*>* roots) {
  return loadFile(file, roots);
}

Status SceneLoader::loadFile(const std::string& file, std::vector<GameObject*>* rootsOut) {
  if (++depth_ > kMaxIncludeDepth) {
    // Undone by hand, because the guard below does not exist yet.
    --depth_;
    return Status::fail(file + ": includes nest too deep (a cycle?)");
  }
  // Lowers the depth again on every way out from here, exceptions included, so that the loader can
  // be used for another file.
  struct DepthGuard {
    int& d;
    ~DepthGuard() { --d; }
  } guard{depth_};

  fs::path path;
  if (auto s = resolvePath(file, path); !s) return s;
  std::string text;
  if (!textfile::read(path.string(), text)) return Status::fail(file + ": cannot be read");
  json doc;
  try {
    doc = readJsonDocument(text, kMaxJsonDepth);
  } catch (const json::parse_error& e) {
    return Status::fail(file + ": not valid JSON (" + e.what() + ")");
  } catch (const JsonTooDeep&) {
    return Status::fail(file + ": nests deeper than " + std::to_string(kMaxJsonDepth) +
                        " levels of JSON");
  }
  if (!doc.is_object()) return Status::fail(file + ": the top level must be a JSON object");

  Build b;
  b.file = file;
  // Done before anything is created, so a misspelt key needs no clean-up. "comment" is accepted
  // and ignored.
  for (auto& [key, value] : doc.items())
    if (key != "include" && key != "prefabs" && key != "objects" && key != "comment")
      return b.fail("", "unknown key \"" + key + "\"");

  if (doc.contains("include")) {
    if (!doc["include"].is_array()) return b.fail("", "\"include\" must be a list of files");
    for (auto& inc : doc["include"]) {
      if (!inc.is_string()) return b.fail("", "\"include\" must be a list of files");
      // Includes are relative to the including file: "levels/one.json" naming
      // "../shared/lamps.json" gives "shared/lamps.json". Normalising makes different spellings of
      // a path count as one file.
      fs::path incPath = (fs::path(file).parent_path() / inc.get<std::string>()).lexically_normal();
      if (!prefabs_.markLoaded(incPath.generic_string())) continue;
      // The included file goes through its whole load, so its prefabs are in the library before
      // this file builds anything.
      if (auto s = loadFile(incPath.generic_string(), nullptr); !s) return s;
    }
  }

  FileBuilder fb(world_, types_, prefabs_, b);
  // Reads the lists when called, so it covers whatever has been built by then. Every error return
  // after the first template is recorded has to call it.
  auto discard = [&] {
    for (auto* g : b.prefabs) world_.destroy(*g);
    for (auto* g : b.roots) world_.destroy(*g);
  };

  if (doc.contains("prefabs")) {
    if (!doc["prefabs"].is_array()) return b.fail("", "\"prefabs\" must be a list");
    for (auto& p : doc["prefabs"]) {
      GameObject* g = nullptr;
      Status s = fb.object(p, nullptr, "", g);
      // Recorded before the status is looked at: a failed build may still have left an object, and
      // discard() only knows those in the lists.
      if (g) {
        b.prefabs.push_back(g);
        b.prefabNames.push_back(g->name());
      }
      if (!s) {
        discard();
        return s;
      }
    }
  }
  if (doc.contains("objects")) {
    if (!doc["objects"].is_array()) {
      discard();
      return b.fail("", "\"objects\" must be a list");
    }
    for (auto& o : doc["objects"]) {
      GameObject* g = nullptr;
      Status s = fb.object(o, nullptr, "", g);
      if (g) b.roots.push_back(g);
      if (!s) {
        discard();
        return s;
      }
    }
  }

  // References: the first segment names a top-level object of this file (or a
  // prefab of it), else a root already in play; the rest walks down by name or #index.
  RefResolver resolve = [&](const json& j, Ref<Object>& out) -> Status {
    if (j.contains("prefab")) {
      if (!j["prefab"].is_string()) return Status::fail("\"prefab\" must be a name");
      std::string name = j["prefab"].get<std::string>();
      GameObject* t = prefabs_.find(name);
      for (std::size_t i = 0; !t && i < b.prefabNames.size(); ++i)
        if (b.prefabNames[i] == name) t = b.prefabs[i];
      if (!t) return Status::fail("unknown prefab '" + name + "'");
      out = Ref<Object>(static_cast<Object*>(t));
      return {};
    }
    if (!j["ref"].is_string()) return Status::fail("\"ref\" must be a path");
    const std::string& p = j["ref"].get_ref<const std::string&>();
    const std::string_view refPath = p;
    std::size_t slash = refPath.find('/');
    std::string_view first = refPath.substr(0, slash);
    std::string_view rest =
        slash == std::string::npos ? std::string_view{} : refPath.substr(slash + 1);
    GameObject* start = nullptr;
    // The first match wins among objects that share a name, and this file's objects come before
    // its prefabs and before roots already in the world.
    for (auto* g : b.roots)
      if (!start && g->name() == first) start = g;
    for (auto* g : b.prefabs)
      if (!start && g->name() == first) start = g;
    if (!start) start = world_.findRoot(first);
    // For "Player/#1/Lamp", `start` is Player and the walk goes on with "#1/Lamp". With no slash
    // the target is the root object itself.
    GameObject* target = start ? descend(start, rest) : nullptr;
    if (!target) return Status::fail("no object at '" + p + "'");
    if (j.contains("component")) {
      if (!j["component"].is_string()) return Status::fail("\"component\" must be a type name");
      Component* c = target->getComponentByName(j["component"].get<std::string>());
      if (!c) return Status::fail("'" + p + "' has no " + j["component"].get<std::string>());
      out = Ref<Object>(static_cast<Object*>(c));
      return {};
    }
    out = Ref<Object>(static_cast<Object*>(target));
    return {};
  };

  // The second pass: every template of the file exists now, so a reference can point forwards. The
  // field's type label decides how its JSON is read.
  for (auto& set : b.sets) {
    Value v;
    Status s = valueFromJson(*set.value, set.field->typeLabel, resolve, v);
    if (s) s = set.field->set(*set.component, v);
    if (!s) {
      discard();
      return b.fail(*set.where, std::string(set.component->typeName()) + "." +
                                    std::string(set.field->name) + ": " + s.message);
    }
  }

  // Nothing below returns an error, so the library gets prefabs only from a file that has passed
  // both passes. They are marked to outlive scene changes because the library is kept across them.
  for (std::size_t i = 0; i < b.prefabs.size(); ++i) {
    world_.dontDestroyOnLoad(*b.prefabs[i]);
    prefabs_.add(b.prefabNames[i], *b.prefabs[i]);
  }
  // Comes last, so no object goes live before the fields of all the others are set.
  for (auto* g : b.roots) world_.makeLive(*g);
  // Written only on success; after an error the caller's list is as it was.
  if (rootsOut) *rootsOut = b.roots;
  return {};
}

Status SceneLoader::check(const std::string& file, const TypeRegistry& types,
                          const fs::path& contentRoot, const std::function<void(World&)>& prepare) {
  // Declared before the library and the loader, so it is destroyed after both, which refer to it
  // or its objects.
  World scratch;
  if (prepare) prepare(scratch);
  // Starts empty, so a file passes only if the prefabs it uses come from itself or its includes,
  // not from files the game happened to load earlier.
  PrefabLibrary prefabs;
  SceneLoader loader(scratch, types, prefabs, contentRoot);
  // Turns standard exceptions into a failed status as well, so that a checking tool gets a message
  // naming the file.
  try {
    return loader.load(file);
  } catch (const std::exception& e) {
    return Status::fail(file + ": " + e.what());
  }
}

}  // namespace soak
