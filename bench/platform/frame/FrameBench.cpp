// One frame of engine work in a busy scene: 2,000 active objects with two
// updating components each, 300 trigger volumes along the road and 100 moving
// bodies. Goal: a median frame of at most 0.25 ms on one core, with no heap
// allocation once running.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// The counting replacements allocate with malloc and free with free, a matched
// pair: g++ sees only the names after inlining them and warns of a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace soak {
namespace {

// The components do little on purpose: the figure is the engine's own work.

/// Turns its object a little every frame.
struct Spinner : Component {
  SOAK_COMPONENT(Spinner)
  Quat step = mathf::angleAxis(0.5f, vec::up);
  void onUpdate() override { transform().setLocalRotation(transform().localRotation() * step); }
};

/// Bobs its object up and down after every frame.
struct Bobber : Component {
  SOAK_COMPONENT(Bobber)
  float phase = 0;
  void onLateUpdate() override {
    phase += world().time().deltaTime;
    Vec3 p = transform().localPosition();
    p.y = 0.1f * (phase - static_cast<float>(static_cast<int>(phase)));
    transform().setLocalPosition(p);
  }
};

/// Drives a kinematic body down the road.
struct Driver : Component {
  SOAK_COMPONENT(Driver)
  float speed = 35;
  void onFixedUpdate() override {
    Vec3 p = transform().position();
    p.z += speed * world().time().deltaTime;
    if (p.z > 3000) p.z = 0;
    transform().setPosition(p);
  }
};

void buildScene(World& w) {
  for (int i = 0; i < 2000; ++i) {
    auto& g = w.createObject("prop");
    g.transform().setPosition({static_cast<float>(i % 20) - 10, 0, static_cast<float>(i) * 1.5f});
    g.addComponent<Spinner>();
    g.addComponent<Bobber>();
  }
  auto& ground = w.createObject("ground");
  ground.transform().setPosition({0, -0.5f, 1500});
  ground.addComponent<BoxCollider>().setSize({40, 1, 3100});
  for (int i = 0; i < 300; ++i) {
    auto& t = w.createObject("gate");
    t.transform().setPosition({static_cast<float>(i % 3) * 4 - 4, 1, static_cast<float>(i) * 10});
    auto& box = t.addComponent<BoxCollider>();
    box.setIsTrigger(true);
    box.setSize({2, 2, 1});
  }
  for (int i = 0; i < 100; ++i) {
    auto& b = w.createObject("mover");
    b.transform().setPosition({static_cast<float>(i % 5) * 2 - 4, 1, static_cast<float>(i) * 30});
    auto& body = b.addComponent<Rigidbody>();
    b.addComponent<SphereCollider>().setIsTrigger(i % 2 == 0);
    if (i % 2 == 0) {
      body.setIsKinematic(true);
      b.addComponent<Driver>();
    } else {
      body.setVelocity({0, 0, 20});
    }
  }
}

void BM_EngineFrame(benchmark::State& state) {
  World w;
  buildScene(w);
  for (int i = 0; i < 120; ++i) w.step(1.0f / 60);  // warm up: every list at its size
  long before = allocations.load();
  for (auto _ : state) w.step(1.0f / 60);
  long perFrame = (allocations.load() - before) / static_cast<long>(state.iterations());
  state.counters["allocations_per_frame"] = static_cast<double>(perFrame);
  if (perFrame > 0) state.SkipWithError("the frame allocates");
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
}  // namespace soak
