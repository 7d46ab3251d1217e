// A busy frame's drawing without a graphics context: the biggest level mid-run,
// with people aboard and the road full ahead. Goals: at most 150 draw calls,
// and at most 2 ms of our own CPU for a frame (simulation plus draw lists).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <sstream>

#include "app/App.h"
#include "render/FrameBuilder.h"
#include "tools/SimDriver.h"

namespace soak {
namespace {

namespace fs = std::filesystem;

/// The app in a level, started and driven for a few seconds, with its data in a scratch folder.
struct BusyLevel {
  fs::path data;
  std::unique_ptr<App> app;

  explicit BusyLevel(const std::string& scene, float seconds) {
    data = fs::temp_directory_path() / ("soakaway-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(data);
    AppOptions o;
    o.dataDir = data;
    o.screenWidth = 1080;
    o.screenHeight = 1920;
    app = std::make_unique<App>(o);
    if (!app->init() || !app->load(scene)) throw std::runtime_error("cannot start " + scene);
    std::ostringstream quiet;
    tools::SimDriver driver(*app, quiet, quiet, 1.0f / 60.0f);
    std::istringstream script(
        "frames 1\ntap GameCanvas/StartPanel/TapToStart\n"
        "pointer down 540 960\nframes 1\npointer move 700 960\nseconds " +
        std::to_string(seconds) + "\n");
    driver.run(script);
  }
  ~BusyLevel() {
    app.reset();
    std::error_code ec;
    fs::remove_all(data, ec);
  }
};

void report(benchmark::State& state, const DrawList& list) {
  state.counters["drawCalls"] = static_cast<double>(list.drawCalls());
  state.counters["objects"] = list.instances;
  state.counters["vertices"] = static_cast<double>(
      list.opaque.vertices.size() + list.transparent.vertices.size() + list.ui.vertices.size());
}

// Building the draw list of one frame of the busiest level, the world standing still.
void BM_DrawListOfABusyLevel(benchmark::State& state) {
  BusyLevel level("Level 6", 6.0f);
  FrameBuilder frames;
  frames.build(level.app->world(), 0);  // meshes are made on first sight, once
  for (auto _ : state) {
    DrawList& list = frames.build(level.app->world(), 0);
    benchmark::DoNotOptimize(list.opaque.vertices.data());
  }
  report(state, frames.list());
}
BENCHMARK(BM_DrawListOfABusyLevel)->Unit(benchmark::kMillisecond);

// A whole frame of our own work: the simulation steps and the draw list is built at step 7.
void BM_FrameWithDrawingOfABusyLevel(benchmark::State& state) {
  BusyLevel level("Level 6", 6.0f);
  FrameBuilder frames;
  World& world = level.app->world();
  world.setDrawHook([&](World& w) { frames.build(w, w.time().realTime); });
  level.app->frame(1.0f / 60.0f);
  for (auto _ : state) level.app->frame(1.0f / 60.0f);
  world.setDrawHook(nullptr);
  report(state, frames.list());
}
// Ten seconds of play: the tub stays on the road for the whole measurement.
BENCHMARK(BM_FrameWithDrawingOfABusyLevel)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
}  // namespace soak
