#include "app/App.h"

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsClient.h"
#include "platform/core/Log.h"
#include "platform/core/TextFile.h"
#include "platform/scenefile/JsonReader.h"
#include "platform/scenefile/SceneLoader.h"
#include "services/ServicesConfig.h"

namespace soak {

namespace fs = std::filesystem;

namespace {

/// Delivers SDK events on the main loop, with the routines of frame step 5.
class SdkPump : public EngineSystem {
 public:
  // Stays null until App::init sets it; ticks before that deliver nothing.
  Sdks* sdks = nullptr;
  int order() const override { return -100; }
  void frameTick(World&, float) override {
    if (sdks) sdks->pumpAll();
  }
};

}  // namespace

// The one-argument constructor, with the file store and the environment's folders,
// is in AppFileStore.cpp: a program that never makes one links neither.
App::App(AppOptions options, StoreFactory store)
    : options_(std::move(options)),
      storeFactory_(std::move(store)),
      world_(std::make_unique<World>()) {}

App::~App() {
  // Components may still reach the store and SDKs while the world goes away.
  world_.reset();
}

Status App::init() {
  registerAllTypes(types());
  contentDir_ = options_.contentDir;
  const fs::path& data = options_.dataDir;
  sdks_ = makeSimulatedSdks();

  World& w = *world_;
  prepareGameWorld(w);
  w.random().init(options_.seed);
  w.screen().resize(options_.screenWidth, options_.screenHeight);
  if (storeFactory_)
    if (std::unique_ptr<StoreBackend> backend = storeFactory_(data))
      w.system<KeyValueStore>().open(std::move(backend));
  w.provide<Sdks>(&sdks_);
  w.system<AnalyticsClient>().open(data, options_.remoteFile);
  w.provide<PrefabLibrary>(&prefabs_);
  w.system<SdkPump>().sdks = &sdks_;
  // Ad units, the ad app key and the attribution tokens are configuration, not code.
  // A content folder without the file (a test's) runs with none.
  if (textfile::exists((contentDir_ / "services.json").string()))
    if (Status st = w.system<ServicesConfig>().open(contentDir_); !st) return st;
  return loadBuildList();
}

Status App::loadBuildList() {
  fs::path file = contentDir_ / "build.json";
  std::string text;
  if (!textfile::read(file.string(), text)) return Status::fail(file.string() + ": cannot be read");
  nlohmann::ordered_json doc;
  try {
    doc = readJsonDocument(text, kSettingsJsonDepth);
  } catch (const nlohmann::json::exception& e) {
    return Status::fail(file.string() + ": not valid JSON (" + e.what() + ")");
  } catch (const JsonTooDeep&) {
    return Status::fail(file.string() + ": nests deeper than " +
                        std::to_string(kSettingsJsonDepth) + " levels of JSON");
  }
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
    return Status::fail(file.string() + ": needs a list \"scenes\" of {name, file}");
  for (auto& s : doc["scenes"]) {
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("file") ||
        !s["file"].is_string())
      return Status::fail(file.string() + ": every scene needs a \"name\" and a \"file\"");
    std::string sceneFile = s["file"].get<std::string>();
    world_->scenes().addScene(s["name"].get<std::string>(), [this, sceneFile](World& w) {
      SceneLoader loader(w, types(), prefabs_, contentDir_);
      if (Status st = loader.load(sceneFile); !st) log::write("error: " + st.message);
    });
  }
  if (world_->scenes().sceneCount() == 0) return Status::fail(file.string() + ": no scenes");
  return {};
}

Status App::boot() {
  // A load before boot also counts as the start, so boot fails after it.
  if (started_) return Status::fail("the app has already started");
  started_ = true;
  world_->loadSceneNow(world_->scenes().nameAt(0));
  return {};
}

Status App::load(const std::string& scene) {
  // Checked before started_ changes, so an unknown name leaves the app unstarted and boot still
  // possible.
  if (!world_->scenes().hasScene(scene)) return Status::fail("no scene named '" + scene + "'");
  if (!started_) {
    started_ = true;
    // The first scene is loaded directly; once started, requests go through the scene manager
    // instead.
    world_->loadSceneNow(scene);
  } else {
    world_->scenes().loadScene(scene);
  }
  return {};
}

void App::frame(float dt) {
  // SDK events are delivered inside this step through SdkPump, so callers need no separate pump
  // call.
  world_->step(dt);
}

}  // namespace soak
