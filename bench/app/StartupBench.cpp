// The game's own start-up work before the first frame: describing every component
// type (what App init does first), reading the build list, and loading the first
// scene a player sees (the loading scene, with its long-lived objects). The level
// the loading scene hands over to is timed too: it is the next wait a player has.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>

#include "app/App.h"
#include "platform/scenefile/PrefabLibrary.h"
#include "platform/scenefile/SceneLoader.h"

namespace soak {
namespace {

namespace fs = std::filesystem;

/// A scratch data folder for the apps a benchmark makes, removed at the end.
struct ScratchData {
  fs::path dir;
  ScratchData() {
    dir = fs::temp_directory_path() /
          ("soakaway-startup-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
  }
  ~ScratchData() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::unique_ptr<App> app() const {
    AppOptions o;
    o.dataDir = dir;
    o.screenWidth = 1080;
    o.screenHeight = 1920;
    return std::make_unique<App>(o);
  }
};

// Every type of the engine and the game described into an empty registry.
void BM_RegisterAllTypes(benchmark::State& state) {
  std::size_t types = 0;
  for (auto _ : state) {
    TypeRegistry registry;
    registerAllTypes(registry);
    types = registry.names().size();
    benchmark::DoNotOptimize(&registry);
  }
  state.counters["types"] = static_cast<double>(types);
}
BENCHMARK(BM_RegisterAllTypes)->Unit(benchmark::kMicrosecond);

// App init as a whole after the first (the types are registered once per program):
// the world's systems, the store, the services file and the build list.
void BM_AppInitAfterRegistration(benchmark::State& state) {
  ScratchData data;
  registerAllTypes(TypeRegistry::global());
  for (auto _ : state) {
    auto app = data.app();
    if (!app->init()) throw std::runtime_error("the app does not start");
    benchmark::DoNotOptimize(app.get());
    state.PauseTiming();
    app.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AppInitAfterRegistration)->Unit(benchmark::kMicrosecond);

/// Times `scene` built the way the first boot builds it: into a fresh app's world,
/// its prefab files read for the first time.
void loadScene(benchmark::State& state, const std::string& scene) {
  ScratchData data;
  std::size_t objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto app = data.app();
    if (!app->init()) throw std::runtime_error("the app does not start");
    state.ResumeTiming();
    if (!app->load(scene)) throw std::runtime_error("no scene " + scene);
    state.PauseTiming();
    objects = app->world().roots().size();
    app.reset();
    state.ResumeTiming();
  }
  state.counters["roots"] = static_cast<double>(objects);
}

// The first scene the page shows: the loading scene and the long-lived objects.
void BM_LoadFirstScene(benchmark::State& state) {
  loadScene(state, "Controller Level");
}
BENCHMARK(BM_LoadFirstScene)->Unit(benchmark::kMicrosecond);

// The first level, the game's canvas and its prefab files read for the first time.
void BM_LoadFirstLevel(benchmark::State& state) {
  loadScene(state, "Level 1");
}
BENCHMARK(BM_LoadFirstLevel)->Unit(benchmark::kMicrosecond);

// The scene loader alone on the largest prefab file (the game's canvas), into a bare
// world: reading, building the templates and setting their fields, nothing awakened.
void BM_SceneLoaderGameCanvasPrefabs(benchmark::State& state) {
  registerAllTypes(TypeRegistry::global());
  const fs::path content = App::builtInContentDir();
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    prepareGameWorld(*world);
    PrefabLibrary prefabs;
    world->provide<PrefabLibrary>(&prefabs);
    state.ResumeTiming();
    SceneLoader loader(*world, TypeRegistry::global(), prefabs, content);
    if (!loader.load("prefabs/game-canvas.json")) throw std::runtime_error("cannot load it");
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SceneLoaderGameCanvasPrefabs)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace soak
