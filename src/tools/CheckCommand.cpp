#include "tools/CheckCommand.h"

#include <filesystem>
#include <iostream>

#include "app/App.h"
#include "platform/core/EventBinding.h"
#include "platform/core/Reflection.h"
#include "platform/scenefile/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "screens/SafeAreaFitter.h"

namespace soak::tools {

namespace fs = std::filesystem;

namespace {

std::string pathOf(const GameObject& g) {
  return g.parent() ? pathOf(*g.parent()) + "/" + g.name() : g.name();
}

/// A panel is a direct child of a canvas: the game controller switches panels on and off.
bool isPanel(const GameObject* g) {
  return g && g->parent() && g->parent()->getComponent<Canvas>();
}

/// The game controller's operation that hides the pressed button's grandparent, if any.
const char* grandparentOperation(const Button& button) {
  for (const auto& b : button.onClick.bindings()) {
    if (!b.component.empty() && b.component != "ButtonHandler") continue;
    if (b.operation == "OpenSettings") return "OpenSettings";
    if (b.operation == "Back") return "Back";
  }
  return nullptr;
}

/// Settings and back buttons hide the panel two levels above them; a button laid out
/// deeper would hide only part of its panel and leave the rest running.
void findMisplacedPanelButtons(const GameObject& g, std::vector<std::string>& out) {
  if (const auto* button = g.getComponent<Button>())
    if (const char* op = grandparentOperation(*button)) {
      const GameObject* holder = g.parent() ? g.parent()->parent() : nullptr;
      if (!isPanel(holder))
        out.push_back(pathOf(g) + ": " + op + " hides " +
                      (holder ? holder->name() : std::string("nothing")) +
                      ", not a panel: its parent's parent must be a panel of a canvas");
    }
  for (const GameObject* c : g.children()) findMisplacedPanelButtons(*c, out);
}

bool holdsButton(const GameObject& g) {
  if (g.getComponent<Button>()) return true;
  for (const GameObject* c : g.children())
    if (holdsButton(*c)) return true;
  return false;
}

bool holdsButtonBelow(const GameObject& g) {
  for (const GameObject* c : g.children())
    if (holdsButton(*c)) return true;
  return false;
}

/// A panel with controls keeps them clear of notches and home bars: it carries a
/// safe-area fitter (a panel without any button may fill the whole screen, and a
/// lone button on a canvas places itself).
void findUnfittedPanels(const GameObject& g, std::vector<std::string>& out) {
  if (isPanel(&g) && !g.getComponent<SafeAreaFitter>() && holdsButtonBelow(g))
    out.push_back(pathOf(g) +
                  ": holds buttons but has no SafeAreaFitter, so on a notched "
                  "phone they can end under the notch or the home bar");
  for (const GameObject* c : g.children()) findUnfittedPanels(*c, out);
}

/// The game controller's operations that show a panel, with the field naming that panel.
struct Opener {
  const char* operation;
  const char* panelField;
};
constexpr Opener kOpeners[] = {
    {"OpenSettings", "settingsPanel"},
    {"PauseGame", "pausePanel"},
    {"OpenCustomizationPanel", "customizationPanel"},
    {"OpenNamePanel", "namingPanel"},
    {"OpenDrivePanel", "drivePanel"},
    {"Openx2RewardPanel", "x2rewardPanel"},
    {"OpenPetPanel", "petPanel"},
    {"OpenYatchPanel", "yatchPanel"},
    {"OpenCollectPeoplePanel", "collectPeoplePanel"},
    {"OpenMansionPanel", "upgradeMansionPanel"},
    {"OpenFillPanel", "fillPeoplePanel"},
    {"OpenCarPanel", "carPanel"},
};

/// Whether a binding leaves the panel its button sits on: the game controller's
/// ways on (back, resume, start, retry, the level end's steps, closing the pop-ups)
/// and every panel's own close operation.
bool leavesPanel(const EventBinding& b) {
  static constexpr const char* kLeaving[] = {
      "Back",        "ResumeGame",     "StartGame",
      "RestartGame", "LevelCompleted", "StartGameAfterMoneyAnimation",
      "NextLevel",   "UpgradeMansion", "ClosePopUpPanels"};
  if (b.operation.starts_with("Close")) return true;
  for (const char* op : kLeaving)
    if (b.operation == op) return true;
  return false;
}

bool holdsWayBack(const GameObject& g) {
  if (const auto* button = g.getComponent<Button>())
    for (const auto& b : button->onClick.bindings())
      if (leavesPanel(b)) return true;
  for (const GameObject* c : g.children())
    if (holdsWayBack(*c)) return true;
  return false;
}

/// The panel that a button's binding opens through the game controller, if any.
const GameObject* panelOpenedBy(const GameObject& owner, const EventBinding& b,
                                const char*& operation) {
  if (!b.component.empty() && b.component != "ButtonHandler") return nullptr;
  for (const Opener& o : kOpeners) {
    if (b.operation != o.operation) continue;
    const GameObject* target = b.target ? b.target.get() : &owner;
    const Component* controller = nullptr;
    for (const auto& c : target->components())
      if (c->typeName() == "ButtonHandler") controller = c.get();
    Value v;
    Ref<GameObject> panel;
    if (!controller || !TypeRegistry::global().get(*controller, o.panelField, v).ok ||
        !Codec<Ref<GameObject>>::decode(v, panel).ok)
      return nullptr;
    operation = o.operation;
    return panel.get();
  }
  return nullptr;
}

/// Every panel that a button opens offers a way back off it; one that does not
/// would leave the player on it with nothing to press.
void findPanelsWithoutWayBack(const GameObject& g, std::vector<std::string>& out) {
  if (const auto* button = g.getComponent<Button>())
    for (const auto& b : button->onClick.bindings()) {
      const char* op = nullptr;
      const GameObject* panel = panelOpenedBy(g, b, op);
      if (panel && !holdsWayBack(*panel))
        out.push_back(pathOf(g) + ": " + op + " opens " + pathOf(*panel) +
                      ", which has no button that leads off it (back, resume or close)");
    }
  for (const GameObject* c : g.children()) findPanelsWithoutWayBack(*c, out);
}

/// Builds the file in a scratch world and applies the game's own layout rules to what it made.
Status checkFile(const std::string& file, const fs::path& content) {
  World scratch;
  prepareGameWorld(scratch);
  PrefabLibrary prefabs;
  SceneLoader loader(scratch, TypeRegistry::global(), prefabs, content);
  std::vector<GameObject*> roots;
  try {
    if (Status s = loader.load(file, &roots); !s) return s;
  } catch (const std::exception& e) {
    return Status::fail(file + ": " + e.what());
  }
  // A prefab file makes no objects of its own: its templates are what it lays out.
  if (roots.empty())
    for (const auto& name : prefabs.names())
      if (GameObject* t = prefabs.find(name)) roots.push_back(t);
  std::vector<std::string> faults;
  for (const GameObject* r : roots) {
    findMisplacedPanelButtons(*r, faults);
    findUnfittedPanels(*r, faults);
    findPanelsWithoutWayBack(*r, faults);
  }
  if (faults.empty()) return Status::success();
  std::string message;
  for (const auto& f : faults) message += (message.empty() ? "" : "\n") + file + ": " + f;
  return Status::fail(message);
}

}  // namespace

int checkMain(const std::vector<std::string>& args) {
  fs::path content = App::builtInContentDir();
  std::vector<std::string> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--content" && i + 1 < args.size()) {
      content = args[++i];
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.empty()) {
    std::cerr << "usage: soakaway check [--content DIR] FILE...\n";
    return 2;
  }
  registerAllTypes(TypeRegistry::global());
  int bad = 0;
  for (const auto& f : files) {
    // A path that reaches into the content folder is taken relative to it.
    std::string name = f;
    std::error_code ec;
    fs::path abs = fs::weakly_canonical(fs::path(f), ec);
    fs::path root = fs::weakly_canonical(content, ec);
    fs::path rel = abs.lexically_relative(root);
    if (fs::exists(abs) && !rel.empty() && *rel.begin() != "..") name = rel.generic_string();
    Status s = checkFile(name, content);
    if (s) {
      std::cout << "ok " << name << "\n";
    } else {
      std::cout << s.message << "\n";
      ++bad;
    }
  }
  return bad == 0 ? 0 : 1;
}

}  // namespace soak::tools
