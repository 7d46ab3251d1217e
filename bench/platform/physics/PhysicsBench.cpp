// One physics step on a course like the game's: 300 trigger volumes along a
// 3000 m road on solid ground, 50 kinematic and 50 dynamic bodies moving down
// it. Once warmed, a step must not touch the heap.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

// Every heap allocation of the program is counted here.
namespace {
std::uint64_t gAllocations = 0;
// Reached through a pointer so that the compiler does not pair the inlined
// malloc and free itself and warn about a new/delete mismatch.
void* (*volatile gMalloc)(std::size_t) = std::malloc;
void (*volatile gFree)(void*) = std::free;
}  // namespace

void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = gMalloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return ::operator new(size);
}
void operator delete(void* p) noexcept {
  gFree(p);
}
void operator delete[](void* p) noexcept {
  gFree(p);
}
void operator delete(void* p, std::size_t) noexcept {
  gFree(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  gFree(p);
}

namespace soak {
namespace {

constexpr float kRoadLength = 3000;
constexpr int kVolumes = 300;
constexpr int kBodies = 100;

/// Counts contacts, as course objects that react to the tub would.
class ContactCounter : public Component {
  SOAK_COMPONENT(ContactCounter)
  int count = 0;
  void onTriggerEnter(Collider&) override { ++count; }
  void onTriggerStay(Collider&) override { ++count; }
  void onTriggerExit(Collider&) override { ++count; }
  void onCollisionStay(const Collision&) override { ++count; }
};

struct Course {
  World world;
  PhysicsSystem* physics = nullptr;
  std::vector<GameObject*> kinematic;
  std::vector<Rigidbody*> dynamic;
  std::vector<ContactCounter*> counters;

  Course() {
    physics = &world.system<PhysicsSystem>();
    GameObject& ground = world.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, kRoadLength / 2});
    ground.addComponent<BoxCollider>().setSize({20, 1, kRoadLength + 100});
    for (int i = 0; i < kVolumes; ++i) {
      GameObject& v = world.createObject("Volume");
      v.transform().setPosition({static_cast<float>(i % 7) - 3, 1, 10.0f * static_cast<float>(i)});
      auto& box = v.addComponent<BoxCollider>();
      box.setSize({4, 2, 1});
      box.setIsTrigger(true);
      counters.push_back(&v.addComponent<ContactCounter>());
    }
    for (int i = 0; i < kBodies; ++i) {
      GameObject& b = world.createObject("Body");
      float x = static_cast<float>(i % 9) - 4;
      float z = kRoadLength * static_cast<float>(i) / kBodies;
      b.transform().setPosition({x, 0.5f, z});
      auto& body = b.addComponent<Rigidbody>();
      auto& sphere = b.addComponent<SphereCollider>();
      sphere.setRadius(0.5f);
      counters.push_back(&b.addComponent<ContactCounter>());
      if (i % 2 == 0) {
        body.setIsKinematic(true);
        sphere.setIsTrigger(true);
        kinematic.push_back(&b);
      } else {
        body.setConstraints(RigidbodyConstraints::FreezeRotation);
        dynamic.push_back(&body);
      }
    }
  }

  /// Moves everything down the road, wrapping at its end, and runs one physics step.
  void step() {
    for (GameObject* g : kinematic) {
      Vec3 p = g->transform().position();
      p.z += 12 * Time::kFixedStep;
      if (p.z > kRoadLength) p.z -= kRoadLength;
      g->transform().setPosition(p);
    }
    for (Rigidbody* b : dynamic) {
      Vec3 p = b->position();
      if (p.z > kRoadLength) b->transform().setPosition({p.x, p.y, p.z - kRoadLength});
      b->setVelocity({0, b->velocity().y, 10});
    }
    physics->fixedStep(world, Time::kFixedStep);
  }

  long contacts() const {
    long n = 0;
    for (const ContactCounter* c : counters) n += c->count;
    return n;
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Course course;
  // Warm up for a whole lap of the road, so every working set has reached its size.
  for (int i = 0; i < 16000; ++i) course.step();
  std::uint64_t allocations = 0;
  long contactsBefore = course.contacts();
  for (auto _ : state) {
    std::uint64_t before = gAllocations;
    course.step();
    allocations += gAllocations - before;
  }
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["callbacks_per_step"] = benchmark::Counter(
      static_cast<double>(course.contacts() - contactsBefore), benchmark::Counter::kAvgIterations);
  state.counters["colliders"] = static_cast<double>(course.physics->colliderCount());
  if (allocations > 0) state.SkipWithError("a warmed physics step allocated on the heap");
}
BENCHMARK(BM_PhysicsStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace soak
