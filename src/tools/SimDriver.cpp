/*
 * Drives the app from a text script, one command per line, after setting it up from command-line
 * options. simMain reads the options, creates the app and passes it to a driver, which splits a
 * line into words, picks the command by the first word and prints answers as single lines of JSON.
 * The first line that fails ends the run with code 2 and an error carrying its line number. In
 * execute, commands above the needStarted test also work before boot or load; those below it need
 * a running app. The driver runs frames only for the frames and seconds commands, so a script has
 * to use one of them to let the app move on.
 */
#include "tools/SimDriver.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "analytics/AnalyticsClient.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/graphics/RendererComponent.h"
#include "platform/graphics/TextLabel3D.h"
#include "platform/scenefile/ValueJson.h"
#include "platform/sdk/SimulatedAdMediation.h"
#include "platform/sdk/SimulatedReviewFlow.h"
#include "platform/ui/Button.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"
#include "tools/Arguments.h"
#include "tools/ScriptLine.h"

namespace soak::tools {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

// Goes through Value, so a transform's vectors print in the same form as the vector fields of
// components.
json vec3Json(const Vec3& v) {
  return valueToJson(Value::of(v));
}

/// The transform, reflected like a component.
struct TransformField {
  // The name a script uses; it is also the key when the whole transform is printed.
  const char* name;
  Vec3 (*get)(const Transform&);
  // Null marks a read-only field; cmdSet tests for it before calling.
  void (*set)(Transform&, const Vec3&);
};
// Both `get PATH Transform` and `set` work from this table, so a new row reaches both. The plain
// `get PATH` lists its transform fields separately and has to be extended by hand.
const TransformField kTransformFields[] = {
    {"position", [](const Transform& t) { return t.position(); },
     [](Transform& t, const Vec3& v) { t.setPosition(v); }},
    {"localPosition", [](const Transform& t) { return t.localPosition(); },
     [](Transform& t, const Vec3& v) { t.setLocalPosition(v); }},
    {"rotation", [](const Transform& t) { return t.eulerAngles(); },
     [](Transform& t, const Vec3& v) { t.setEulerAngles(v); }},
    {"localRotation", [](const Transform& t) { return t.localEulerAngles(); },
     [](Transform& t, const Vec3& v) { t.setLocalEulerAngles(v); }},
    {"localScale", [](const Transform& t) { return t.localScale(); },
     [](Transform& t, const Vec3& v) { t.setLocalScale(v); }},
    {"lossyScale", [](const Transform& t) { return t.lossyScale(); }, nullptr},
};

// Compares whole names, case included. The result points into the static table, so callers may
// keep it; null means there is no such field.
const TransformField* transformField(const std::string& name) {
  for (auto& f : kTransformFields)
    if (name == f.name) return &f;
  return nullptr;
}

// An unknown word gives an empty optional. cmdAds tests that inside its branch conditions, so a
// misspelt result ends in its "unknown or malformed" error.
std::optional<RewardedResult> parseResult(const std::string& s) {
  if (s == "finished") return RewardedResult::Finished;
  if (s == "skipped") return RewardedResult::Skipped;
  if (s == "failed") return RewardedResult::Failed;
  return std::nullopt;
}

}  // namespace

// The streams are held by reference and must outlive the driver. `frameTime` is the step in
// seconds that is given to the app for each frame a script runs.
SimDriver::SimDriver(App& app, std::ostream& out, std::ostream& err, float frameTime)
    : app_(app), out_(out), err_(err), frameTime_(frameTime) {}

// Returns 0 when the script runs out, which includes an empty one, and 2 at the first line that
// fails. What earlier lines did to the app stays done.
int SimDriver::run(std::istream& script) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    // Counts before running, so the first line is 1. Blank and comment lines count too, which
    // keeps the reported number equal to the one an editor shows.
    ++number;
    if (!runLine(line, number)) return 2;
  }
  return 0;
}

// Returns false only when the script must stop. Split errors, failed commands and standard
// exceptions all end in the same report below.
bool SimDriver::runLine(const std::string& line, int lineNumber) {
  std::vector<std::string> args;
  Status s = splitLine(line, args);
  // The test for `#` comes after splitting and looks at the first argument, so a comment line must
  // still split without error. A blank line splits into no arguments, and testing for that first
  // keeps args[0] valid.
  if (s && (args.empty() || args[0].starts_with("#"))) return true;
  if (s) {
    // Turns an exception thrown deep inside a command into an ordinary failure, so that it too is
    // reported with its line number.
    try {
      s = execute(args);
    } catch (const std::exception& e) {
      s = Status::fail(e.what());
    }
  }
  if (!s) {
    // Flushes the answers first, so that they come before the error when both streams end in the
    // same place.
    out_.flush();
    err_ << "error: line " << lineNumber << ": " << s.message << "\n";
    err_.flush();
    return false;
  }
  return true;
}

// Puts one JSON value on a line, so a reader can take the output line by line. It does not flush;
// the failure path in runLine does.
void SimDriver::print(const json& j) {
  out_ << jsonLine(j) << "\n";
}

// A default Status counts as success; the functions below rely on that when they return {}.
Status SimDriver::needStarted() const {
  return app_.started() ? Status{} : Status::fail("the app has not started (use boot or load)");
}

// `lo` and `hi` count the arguments without the command word, while `a` includes it, hence the +
// 1. For get with 1 to 3, sizes 2 to 4 pass; a lone `get` has size 1 and reports "expected 1 to 3
// argument(s), got 0". `a` must hold at least the command word.
Status SimDriver::needArgs(const std::vector<std::string>& a, std::size_t lo,
                           std::size_t hi) const {
  if (a.size() < lo + 1 || a.size() > hi + 1)
    return Status::fail(
        a[0] + ": expected " +
        (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
        " argument(s), got " + std::to_string(a.size() - 1));
  return {};
}

// On failure `out` is null, so callers must return the status before they use it.
Status SimDriver::object(const std::string& path, GameObject*& out) const {
  out = findByPath(app_.world(), path);
  return out ? Status{} : Status::fail("no object at '" + path + "'");
}

// Looks on the object first and asks the registry only after a miss, to tell a misspelt type from
// a component that this object lacks.
Status SimDriver::component(GameObject& g, const std::string& type, Component*& out) const {
  out = g.getComponentByName(type);
  if (out) return {};
  if (!app_.types().find(type)) return Status::fail("unknown component type '" + type + "'");
  return Status::fail("'" + g.path() + "' has no " + type);
}

// Needs at least one word, which runLine ensures. The order of the tests matters: a command placed
// below the needStarted check is refused until the app has started.
Status SimDriver::execute(const std::vector<std::string>& a) {
  const std::string& cmd = a[0];
  World& w = app_.world();

  if (cmd == "remote") {
    if (auto s = needArgs(a, 2, 2); !s) return s;
    // Overrides are taken only before the start, so this command cannot change remote values under
    // a running app.
    if (app_.started()) return Status::fail("remote: only before boot or load");
    app_.world().system<AnalyticsClient>().setRemoteOverride(a[1], a[2]);
    return {};
  }
  if (cmd == "store") return cmdStore(a);
  if (cmd == "boot") {
    if (auto s = needArgs(a, 0, 0); !s) return s;
    return app_.boot();
  }
  if (cmd == "load") {
    if (auto s = needArgs(a, 1, 1); !s) return s;
    return app_.load(a[1]);
  }
  // Stands above the needStarted test, so a script can set the seed before boot as well as between
  // two commands of a running app.
  if (cmd == "seed") {
    int n;
    if (auto s = needArgs(a, 1, 1); !s) return s;
    if (!parseInt(a[1], n)) return Status::fail("seed: expected an integer");
    w.random().init(n);
    return {};
  }
  // Tells the world that the whole application was paused or resumed. This is separate from the
  // pause panel in the game, and no frame runs here.
  if (cmd == "pause" || cmd == "resume") {
    if (auto s = needArgs(a, 0, 0); !s) return s;
    w.setApplicationPaused(cmd == "pause");
    return {};
  }
  if (cmd == "scene") {
    print({{"scene", w.scenes().activeSceneName()}, {"sceneCount", w.scenes().sceneCount()}});
    return {};
  }
  if (cmd == "time") {
    const Time& t = w.time();
    print({{"time", floatForJson(static_cast<float>(t.time))},
           {"realTime", floatForJson(static_cast<float>(t.realTime))},
           {"timeScale", floatForJson(t.timeScale)},
           {"frame", t.frameCount}});
    return {};
  }
  if (cmd == "log") {
    print({{"log", log::drain()}});
    return {};
  }
  if (cmd == "calls") {
    // Without a call log the answer is still printed, with an empty list, so a script gets the
    // same shape either way.
    json list = json::array();
    if (app_.sdks().log)
      for (auto& c : app_.sdks().log->drain())
        list.push_back({{"sdk", c.sdk}, {"call", c.call}, {"args", c.args}});
    print({{"calls", list}});
    return {};
  }
  if (cmd == "events") {
    json list = json::array();
    for (auto& e : w.system<AnalyticsClient>().drainEvents()) {
      json params = json::object();
      // Visiting the variant keeps the parameter's own type: a number stays a JSON number and a
      // text stays a string. If a name occurs twice, the later value replaces the earlier one.
      for (auto& p : e.params) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
      list.push_back({{"name", e.name}, {"level", e.level}, {"params", params}});
    }
    print({{"events", list}});
    return {};
  }
  if (cmd == "audio") {
    auto& audio = w.system<AudioSystem>();
    json playing = json::array();
    for (auto& s : audio.drain()) playing.push_back(s.clip);
    print({{"volume", floatForJson(audio.masterVolume())}, {"playing", playing}});
    return {};
  }
  if (cmd == "ads") return cmdAds(a);
  if (cmd == "review") return cmdReview(a);

  // Everything below needs a running app.
  if (auto s = needStarted(); !s) return s;

  if (cmd == "frames") {
    int n;
    if (auto s = needArgs(a, 1, 1); !s) return s;
    // A count of 0 is accepted and runs nothing.
    if (!parseInt(a[1], n) || n < 0) return Status::fail("frames: expected a count of 0 or more");
    return cmdFrames(n);
  }
  if (cmd == "seconds") {
    float sec;
    if (auto s = needArgs(a, 1, 1); !s) return s;
    if (!parseFloat(a[1], sec) || sec < 0) return Status::fail("seconds: expected 0 or more");
    return cmdSeconds(sec);
  }
  if (cmd == "pointer") {
    // Handled apart because a release has no coordinates, while `down` and `move` need both.
    if (a.size() >= 2 && a[1] == "up") {
      if (auto s = needArgs(a, 1, 1); !s) return s;
      w.input().pointerUp();
      return {};
    }
    // Left unset here: the condition below returns unless both numbers parse, so neither is read
    // without a value.
    float x, y;
    if (a.size() != 4 || (a[1] != "down" && a[1] != "move") || !parseFloat(a[2], x) ||
        !parseFloat(a[3], y))
      return Status::fail("pointer: expected 'down X Y', 'move X Y' or 'up'");
    // Only feeds the input. A script that wants a drag seen step by step must run frames between
    // the pointer lines.
    if (a[1] == "down") {
      w.input().pointerDown({x, y});
    } else {
      w.input().pointerMove({x, y});
    }
    return {};
  }
  if (cmd == "hit") {
    float x, y;
    if (a.size() != 3 || !parseFloat(a[1], x) || !parseFloat(a[2], y))
      return Status::fail("hit: expected 'X Y'");
    // Asks what lies under the point without touching the input, so nothing is pressed. The four
    // keys are printed in any case, with null where nothing was met.
    const UiHit hit = UiSystem::of(w).hitTest({x, y});
    const auto pathOf = [](const Component* c) {
      return c ? json(c->gameObject().path()) : json(nullptr);
    };
    // A press there starts the joystick that covers the screen when it meets no element.
    print({{"element", hit.element ? json(hit.element->path()) : json(nullptr)},
           {"button", pathOf(hit.button)},
           {"input", pathOf(hit.input)},
           {"joystick", pathOf(hit.joystick)}});
    return {};
  }
  if (cmd == "joystick") {
    // The joystick is looked up before the arguments are read, so without one even a malformed
    // line reports "no active joystick".
    auto* stick = w.findObjectOfType<FloatingJoystick>();
    if (!stick) return Status::fail("joystick: no active joystick");
    if (a.size() == 2 && a[1] == "up") {
      stick->clearExternalInput();
      return {};
    }
    float x, y;
    if (a.size() != 3 || !parseFloat(a[1], x) || !parseFloat(a[2], y))
      return Status::fail("joystick: expected 'X Y' or 'up'");
    stick->setExternalInput({x, y});
    return {};
  }
  // Presses the button directly, without a hit test, so an element lying over it makes no
  // difference here. Use `hit` to learn what a press at a screen point would meet.
  if (cmd == "tap") {
    if (auto s = needArgs(a, 1, 1); !s) return s;
    GameObject* g;
    if (auto s = object(a[1], g); !s) return s;
    // Paths also reach inactive objects, so this has to be tested. An object that is switched on
    // itself but sits under an inactive parent is refused as well.
    if (!g->activeInHierarchy()) return Status::fail("tap: '" + a[1] + "' is not active");
    auto* button = g->getComponent<Button>();
    if (!button) return Status::fail("tap: '" + a[1] + "' has no button");
    if (!button->interactable())
      return Status::fail("tap: the button on '" + a[1] + "' is not interactable");
    button->press();
    return {};
  }
  if (cmd == "text") {
    if (auto s = needArgs(a, 2, 2); !s) return s;
    GameObject* g;
    if (auto s = object(a[1], g); !s) return s;
    auto* input = g->getComponent<TextInput>();
    if (!input) return Status::fail("text: '" + a[1] + "' has no text input");
    // Follows the order of a player's edit: focus, typing, end of edit. The old text is cleared
    // before typing, so the argument replaces it instead of being added to it.
    input->focus();
    input->setText("");
    input->type(a[2]);
    input->endEdit();
    return {};
  }
  if (cmd == "label") {
    if (auto s = needArgs(a, 1, 1); !s) return s;
    GameObject* g;
    if (auto s = object(a[1], g); !s) return s;
    // The UI label is tried first, so an object carrying both kinds answers with that one.
    if (auto* t = g->getComponent<TextLabel>()) {
      print({{"text", t->text()}});
    } else if (auto* t3 = g->getComponent<TextLabel3D>()) {
      print({{"text", t3->text()}});
    } else {
      return Status::fail("label: '" + a[1] + "' has no text label");
    }
    return {};
  }
  if (cmd == "material") {
    if (auto s = needArgs(a, 2, 2); !s) return s;
    GameObject* g;
    if (auto s = object(a[1], g); !s) return s;
    auto* renderer = g->getComponent<RendererComponent>();
    if (!renderer) return Status::fail("material: '" + a[1] + "' has no renderer");
    // Looks at the first material slot only.
    std::shared_ptr<Material> m = renderer->sharedMaterial(0);
    if (!m) return Status::fail("material: the renderer on '" + a[1] + "' has no material");
    // A float property by name, or one component of a vector property ("_PlanePosition.y").
    const std::string& property = a[2];
    // The full name is tried as a float before it is split at a dot, so a float property wins even
    // if its name ends like a vector component.
    if (m->hasFloat(property)) {
      print({{"value", valueToJson(Value::of(m->getFloat(property)))}});
      return {};
    }
    // Exactly one character must follow the last dot. In "_PlanePosition.y" the dot is at 14 and
    // the size is 16, so 14 + 2 fits and the vector's name is the 14 characters before it. An
    // ending such as ".xy" does not fit and reaches the error below.
    const std::size_t dot = property.rfind('.');
    if (dot != std::string::npos && dot + 2 == property.size() &&
        m->hasVector(std::string_view(property).substr(0, dot))) {
      const Vec4 v = m->getVector(std::string_view(property).substr(0, dot));
      const char axis = property.back();
      // Maps x, y, z, w to 0 to 3, so ".y" reads v[1]. Another letter gives -1, which skips the
      // read and falls through to the error.
      const int i = axis == 'x' ? 0 : axis == 'y' ? 1 : axis == 'z' ? 2 : axis == 'w' ? 3 : -1;
      if (i >= 0) {
        print({{"value", valueToJson(Value::of(v[i]))}});
        return {};
      }
    }
    return Status::fail("material: the material on '" + a[1] + "' has no float property '" +
                        property + "'");
  }
  if (cmd == "find") {
    if (auto s = needArgs(a, 1, 1); !s) return s;
    json paths = json::array();
    for (auto* g : w.findAllWithTag(a[1])) paths.push_back(g->path());
    print({{"tag", a[1]}, {"paths", paths}});
    return {};
  }
  if (cmd == "find-component") {
    if (auto s = needArgs(a, 1, 1); !s) return s;
    // Without this test a misspelt type would look like a type that no object carries, since both
    // would give an empty list.
    if (!app_.types().find(a[1])) return Status::fail("unknown component type '" + a[1] + "'");
    json paths = json::array();
    // Lists only objects active in the hierarchy, whereas `get` can also reach inactive ones by
    // path.
    w.forEachObject([&](GameObject& g) {
      if (g.activeInHierarchy() && g.getComponentByName(a[1])) paths.push_back(g.path());
    });
    print({{"type", a[1]}, {"paths", paths}});
    return {};
  }
  if (cmd == "active") {
    if (auto s = needArgs(a, 2, 2); !s) return s;
    GameObject* g;
    if (auto s = object(a[1], g); !s) return s;
    // Only the exact words pass; "1" or "True" is an error rather than being taken as false.
    if (a[2] != "true" && a[2] != "false") return Status::fail("active: expected true or false");
    g->setActive(a[2] == "true");
    return {};
  }
  if (cmd == "get") return cmdGet(a);
  if (cmd == "set") return cmdSet(a);
  if (cmd == "call") return cmdCall(a);
  // Static fields belong to the type, so no object path is given. Reading takes TYPE FIELD, and
  // writing takes TYPE FIELD VALUE.
  if (cmd == "static" || cmd == "static-set") {
    bool setting = cmd == "static-set";
    if (auto s = needArgs(a, setting ? 3 : 2, setting ? 3 : 2); !s) return s;
    const TypeInfo* t = app_.types().find(a[1]);
    if (!t) return Status::fail("unknown component type '" + a[1] + "'");
    const StaticFieldInfo* f = t->staticField(a[2]);
    if (!f) return Status::fail(a[1] + " has no static field " + a[2]);
    if (setting) {
      // The access test applies to writing only; private static fields can still be read.
      if (f->access != Access::Public)
        return Status::fail(a[1] + "." + a[2] + " is private (read only)");
      Value v;
      // The field's label decides how the text is read, so the value is parsed for the type that
      // the field expects before it is set.
      if (auto s = parseTyped(w, a[3], f->typeLabel, v); !s)
        return Status::fail(a[1] + "." + a[2] + ": " + s.message);
      if (auto s = f->set(v); !s) return Status::fail(a[1] + "." + a[2] + ": " + s.message);
      return {};
    }
    print({{"value", valueToJson(f->get())}});
    return {};
  }
  return Status::fail("unknown command '" + cmd + "'");
}

// The caller has already refused a negative count.
Status SimDriver::cmdFrames(int n) {
  for (int i = 0; i < n; ++i) app_.frame(frameTime_);
  return {};
}

Status SimDriver::cmdSeconds(float s) {
  // The mark is measured on realTime, not on the game's own time, and from where the clock stands
  // now. Any overshoot of an earlier `seconds` is therefore not made up for by the next one.
  double until = app_.world().time().realTime + s;
  // Frames of the fixed frame time until the real clock has passed the mark.
  while (app_.world().time().realTime + 1e-9 < until) app_.frame(frameTime_);
  return {};
}

// The words are store, sub-command, KEY, type and VALUE, so a full `set` has size 5. The
// sub-commands check their own counts because they differ. None of this needs a started app, so a
// script can prepare stored values before boot.
Status SimDriver::cmdStore(const std::vector<std::string>& a) {
  if (a.size() < 2) return Status::fail("store: expected set, get, delete or save");
  KeyValueStore& store = app_.store();
  const std::string& sub = a[1];
  if (sub == "save") {
    if (a.size() != 2) return Status::fail("store save: takes no arguments");
    if (!store.save()) return Status::fail("store save: the store could not be written");
    return {};
  }
  if (sub == "delete") {
    if (a.size() != 3) return Status::fail("store delete: expected KEY");
    store.deleteKey(a[2]);
    return {};
  }
  if (sub == "get") {
    if (a.size() != 3) return Status::fail("store get: expected KEY");
    json j = {{"key", a[2]}};
    // The stored type picks the getter, so a value is read as what it was stored as. A key with
    // none of the three types prints null for both type and value and does not count as a failure.
    switch (store.typeOf(a[2])) {
      case StoreValueType::Int:
        j["type"] = "int";
        j["value"] = store.getInt(a[2]);
        break;
      case StoreValueType::Float:
        j["type"] = "float";
        j["value"] = floatForJson(store.getFloat(a[2]));
        break;
      case StoreValueType::String:
        j["type"] = "string";
        j["value"] = store.getString(a[2]);
        break;
      default:
        j["type"] = nullptr;
        j["value"] = nullptr;
    }
    print(j);
    return {};
  }
  if (sub == "set") {
    if (a.size() != 5) return Status::fail("store set: expected KEY int|float|string VALUE");
    if (a[3] == "int") {
      int v;
      // The message tells text that is no integer from one that is too large, such as 3000000000,
      // which lies above the int limit of 2147483647.
      if (!parseInt(a[4], v)) return Status::fail("store set: " + intProblem(a[4]));
      store.setInt(a[2], v);
    } else if (a[3] == "float") {
      float v;
      if (!parseFloat(a[4], v)) return Status::fail("store set: '" + a[4] + "' is not a number");
      store.setFloat(a[2], v);
    } else if (a[3] == "string") {
      store.setString(a[2], a[4]);
    } else {
      return Status::fail("store set: the type must be int, float or string");
    }
    return {};
  }
  return Status::fail("store: expected set, get, delete or save");
}

// Has three forms: PATH alone gives a summary of the object, PATH TYPE all fields of one
// component, and PATH TYPE FIELD a single value. They arrive as sizes 2, 3 and 4.
Status SimDriver::cmdGet(const std::vector<std::string>& a) {
  if (auto s = needArgs(a, 1, 3); !s) return s;
  GameObject* g;
  if (auto s = object(a[1], g); !s) return s;
  if (a.size() == 2) {
    const Transform& t = g->transform();
    json children = json::array(), components = json::array();
    for (auto* c : g->children()) children.push_back(c->name());
    // A component whose removal has been requested can still be in the list; it is left out, as it
    // is about to go.
    for (auto& c : g->components())
      if (!c->destroyRequested()) components.push_back(std::string(c->typeName()));
    print({{"path", g->path()},
           {"name", g->name()},
           {"tag", g->tag()},
           {"active", g->activeSelf()},
           {"activeInHierarchy", g->activeInHierarchy()},
           {"position", vec3Json(t.position())},
           {"localPosition", vec3Json(t.localPosition())},
           {"rotation", vec3Json(t.eulerAngles())},
           {"localRotation", vec3Json(t.localEulerAngles())},
           {"localScale", vec3Json(t.localScale())},
           {"lossyScale", vec3Json(t.lossyScale())},
           {"children", children},
           {"components", components}});
    return {};
  }
  // The transform is read through the table above instead of the type registry, so it must be
  // caught before the component lookup.
  if (a[2] == "Transform") {
    if (a.size() == 4) {
      const TransformField* f = transformField(a[3]);
      if (!f) return Status::fail("Transform has no field " + a[3]);
      print({{"value", vec3Json(f->get(g->transform()))}});
    } else {
      json all = json::object();
      for (auto& f : kTransformFields) all[f.name] = vec3Json(f.get(g->transform()));
      print(all);
    }
    return {};
  }
  Component* c;
  if (auto s = component(*g, a[2], c); !s) return s;
  // Used without a null test further down: the code relies on a component found by name having a
  // registered type. cmdSet and cmdCall rely on the same.
  const TypeInfo* t = app_.types().find(a[2]);
  if (a.size() == 4) {
    Value v;
    // An unknown field name is reported by the registry's own status.
    if (auto s = app_.types().get(*c, a[3], v); !s) return s;
    print({{"value", valueToJson(v)}});
    return {};
  }
  json all = json::object();
  for (auto& f : t->fields) all[f.name] = valueToJson(f.get(*c));
  print(all);
  return {};
}

Status SimDriver::cmdSet(const std::vector<std::string>& a) {
  if (auto s = needArgs(a, 4, 4); !s) return s;
  GameObject* g;
  if (auto s = object(a[1], g); !s) return s;
  if (a[2] == "Transform") {
    const TransformField* f = transformField(a[3]);
    if (!f) return Status::fail("Transform has no field " + a[3]);
    // Keeps a null setter from being called; of the table's rows this concerns lossyScale.
    if (!f->set) return Status::fail("Transform." + a[3] + " is read only");
    Value v;
    // The fixed label asks for a vector, which the setter then takes from `v.v`.
    if (auto s = parseTyped(app_.world(), a[4], "vector3", v); !s)
      return Status::fail("Transform." + a[3] + ": " + s.message);
    f->set(g->transform(), Vec3(v.v));
    return {};
  }
  Component* c;
  if (auto s = component(*g, a[2], c); !s) return s;
  // The field is looked up before the value is read, because its type label decides how the text
  // is parsed.
  const FieldInfo* f = app_.types().find(a[2])->field(a[3]);
  if (!f) return Status::fail(a[2] + " has no field " + a[3]);
  Value v;
  if (auto s = parseTyped(app_.world(), a[4], f->typeLabel, v); !s)
    return Status::fail(a[2] + "." + a[3] + ": " + s.message);
  // Writing through the registry lets its own refusal become the result of the line.
  return app_.types().set(*c, a[3], v);
}

Status SimDriver::cmdCall(const std::vector<std::string>& a) {
  if (a.size() < 4) return Status::fail("call: expected PATH TYPE OPERATION [ARGS...]");
  GameObject* g;
  if (auto s = object(a[1], g); !s) return s;
  Component* c;
  if (auto s = component(*g, a[2], c); !s) return s;
  const OperationInfo* op = app_.types().find(a[2])->operation(a[3]);
  if (!op) return Status::fail(a[2] + " has no operation " + a[3]);
  // The first four words are call, PATH, TYPE and OPERATION. `call PATH TYPE OPERATION 3 true` has
  // size 6, so 2 arguments are given. The size test at the top keeps this unsigned subtraction
  // from wrapping.
  std::size_t given = a.size() - 4;
  if (given != op->argLabels.size())
    return Status::fail(a[2] + "." + a[3] + ": takes " + std::to_string(op->argLabels.size()) +
                        " argument(s), got " + std::to_string(given));
  // All arguments are parsed before the call, so a bad one leaves the operation unrun. The message
  // counts them from 1.
  std::vector<Value> args(given);
  for (std::size_t i = 0; i < given; ++i)
    if (auto s = parseTyped(app_.world(), a[4 + i], op->argLabels[i], args[i]); !s)
      return Status::fail(a[2] + "." + a[3] + ": argument " + std::to_string(i + 1) + ": " +
                          s.message);
  Value result;
  if (auto s = app_.types().call(*c, a[3], args, result); !s) return s;
  // An operation that yields null prints nothing, so a script's reader must not expect an answer
  // line for it.
  if (!result.isNull()) print({{"result", valueToJson(result)}});
  return {};
}

Status SimDriver::cmdReview(const std::vector<std::string>& a) {
  // The cast gives null for any other implementation, and also when there is none, so the command
  // fails instead of steering a real service.
  auto* review = dynamic_cast<SimulatedReviewFlow*>(app_.sdks().review.get());
  if (!review) return Status::fail("review: the review flow is not simulated");
  int code;
  if (a.size() != 3 || (a[1] != "request-error" && a[1] != "launch-error"))
    return Status::fail("review: expected 'request-error CODE' or 'launch-error CODE'");
  if (!parseInt(a[2], code)) return Status::fail("review " + a[1] + ": CODE must be an integer");
  // The code is set for the next request or the next launch, so this line must come before the
  // action in the script that triggers it.
  if (a[1] == "request-error")
    review->setNextRequestError(code);
  else
    review->setNextLaunchError(code);
  return {};
}

Status SimDriver::cmdAds(const std::vector<std::string>& a) {
  auto* ads = dynamic_cast<SimulatedAdMediation*>(app_.sdks().ads.get());
  if (!ads) return Status::fail("ads: the ad network is not simulated");
  if (a.size() < 2) return Status::fail("ads: expected a sub-command");
  const std::string& sub = a[1];
  // Each branch tests the sub-command together with its word count and allowed words. Any
  // mismatch, even for a known sub-command, falls to the last else.
  if (sub == "rewarded" && a.size() == 3 && (a[2] == "available" || a[2] == "unavailable")) {
    ads->setRewardedAvailable(a[2] == "available");
  } else if (sub == "interstitial" && a.size() == 3 && (a[2] == "ready" || a[2] == "unready")) {
    ads->setInterstitialReady(a[2] == "ready");
  } else if (sub == "init" && a.size() == 2) {
    ads->reportInitialised();
  } else if (sub == "banner" && a.size() == 2) {
    ads->reportBannerLoaded();
  } else if (sub == "result" && a.size() == 3 && parseResult(a[2])) {
    // A result can only end a video that is being shown, so the script must first bring one up.
    if (!ads->rewardedOnScreen()) return Status::fail("ads result: no rewarded video on screen");
    ads->finishRewarded(*parseResult(a[2]));
  } else if (sub == "auto" && a.size() == 3 && (a[2] == "off" || parseResult(a[2]))) {
    // "off" passes an empty optional, which removes the automatic result; the branch condition has
    // already ensured that any other word parses.
    ads->setAutoResult(a[2] == "off" ? std::nullopt : parseResult(a[2]));
  } else if (sub == "dismiss" && a.size() == 2) {
    if (!ads->interstitialOnScreen()) return Status::fail("ads dismiss: no interstitial on screen");
    ads->dismissInterstitial();
  } else if (sub == "paid" && a.size() == 7) {
    // Size 7 stands for ads, paid, FORMAT, REVENUE, NETWORK, UNIT and PLACEMENT.
    AdFormat format;
    if (a[2] == "interstitial") {
      format = AdFormat::Interstitial;
    } else if (a[2] == "rewarded") {
      format = AdFormat::Rewarded;
    } else if (a[2] == "banner") {
      format = AdFormat::Banner;
    } else {
      return Status::fail("ads paid: the format must be interstitial, rewarded or banner");
    }
    float revenue;
    // This float serves only as a check that the whole text is a finite number.
    if (!parseFloat(a[3], revenue)) return Status::fail("ads paid: REVENUE must be a number");
    PaidImpression p;
    p.format = format;
    // Reads the text again as a double, since a float keeps only about seven significant digits.
    p.revenue = std::strtod(a[3].c_str(), nullptr);
    p.network = a[4];
    p.unit = a[5];
    p.placement = a[6];
    ads->reportPaid(p);
  } else {
    return Status::fail("ads: unknown or malformed sub-command '" + sub + "'");
  }
  return {};
}

// ---------------------------------------------------------------- the command line

namespace {

// Returns the exit code, so that callers can report and leave in one statement.
int usage(const std::string& message) {
  std::cerr << "soakaway sim: " << message << "\n"
            << "usage: soakaway sim [--data DIR] [--remote FILE] [--seed N] [--dt SECONDS] "
               "[--screen WxH] [--insets T,R,B,L] [--content DIR] [SCRIPT]\n";
  return 2;
}

}  // namespace

// The order matters: all options are read first, then the safe area is worked out from the final
// screen size, and only then is the app created and the script run.
int simMain(const std::vector<std::string>& args) {
  AppOptions options;
  float dt = 1.0f / 60.0f;
  std::string script, insets;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like, so `--seed -5` works. It moves `i` on, which
    // keeps the loop from reading the value again as an option or a script name.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--data" || a == "--remote" || a == "--content" || a == "--seed" || a == "--dt" ||
        a == "--screen" || a == "--insets") {
      if (!value(v)) return usage(a + " needs a value");
      if (a == "--data") options.dataDir = v;
      if (a == "--remote") options.remoteFile = v;
      if (a == "--content") options.contentDir = v;
      if (a == "--seed" && !parseInt(v, options.seed)) return usage("--seed needs an integer");
      if (a == "--dt" && (!parseFloat(v, dt) || dt <= 0))
        return usage("--dt needs a positive number");
      if (a == "--screen") {
        if (!parseSize(v, options.screenWidth, options.screenHeight))
          return usage("--screen needs WIDTHxHEIGHT");
      }
      // Kept as text until the loop ends, because the insets need the screen size and `--screen`
      // may come after them.
      if (a == "--insets") insets = v;
    } else if (a.starts_with("--")) {
      return usage("unknown option " + a);
    } else if (script.empty()) {
      script = a;
    } else {
      return usage("only one script");
    }
  }

  // Starts as the whole screen and stays so without `--insets`. On a 1170x2532 screen,
  // "141,0,102,0" leaves x 0, y 102, width 1170 and height 2532 - 141 - 102 = 2289.
  Rect safeArea{0, 0, static_cast<float>(options.screenWidth),
                static_cast<float>(options.screenHeight)};
  if (!insets.empty() && !parseInsets(insets, options.screenWidth, options.screenHeight, safeArea))
    return usage(
        "--insets needs TOP,RIGHT,BOTTOM,LEFT in whole pixels that leave part of the "
        "screen");

  // Declared before the app so that it is destroyed after it: the folder is removed only once the
  // app is gone. With `--data` it stays empty and the given folder is kept.
  std::optional<TempDir> temp;
  if (options.dataDir.empty()) {
    temp.emplace("soakaway-sim-");
    options.dataDir = temp->path();
  }
  App app(options);
  if (Status s = app.init(); !s) {
    std::cerr << "error: " << s.message << "\n";
    return 2;
  }
  // A notched phone: the panels' fitters read the safe area when they are made.
  app.world().screen().safeArea = safeArea;
  // No scene has been asked for yet; the script does that with boot or load, after the safe area
  // has been set.
  SimDriver driver(app, std::cout, std::cerr, dt);
  // Without a script name the commands come from standard input, so another program can drive the
  // app through a pipe.
  if (script.empty()) return driver.run(std::cin);
  std::ifstream in(script);
  if (!in) {
    std::cerr << "error: cannot read script " << script << "\n";
    return 2;
  }
  return driver.run(in);
}

}  // namespace soak::tools
