/*
 * Checks how many particles a system emits, how long they live and what starts, stops or clears
 * them. Most tests take a ready-made spray, step its world for a set time and compare the counters
 * with rate times duration. The emitted count adds up births since playback began, while the
 * particle count covers those still alive, so the two part once particles die. Time passes only
 * through world steps, which makes the expected counts exact.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/core/World.h"
#include "platform/graphics/ParticleSystem.h"

namespace soak {
namespace {

constexpr float kParticleFrame = 1.0f / 60.0f;

void run(World& w, float seconds) {
  // Rounds to the nearest frame. Plain truncation could lose a frame when the quotient lands just
  // under a whole number, as 0.3 s may come out slightly below 18.
  const int frames = static_cast<int>(seconds / kParticleFrame + 0.5f);
  for (int i = 0; i < frames; ++i) w.step(kParticleFrame);
}

// A one-second spray of ten particles that live half a second.
ParticleSystem& makeSpray(World& w, bool looping) {
  GameObject& g = w.createObject("spray");
  // Inactive while it is being set up, so that playback starts with these settings and not with
  // the defaults.
  g.setActive(false);
  auto& ps = g.addComponent<ParticleSystem>();
  ps.setEmissionRate(10);
  ps.setDuration(1);
  ps.setStartLifetime(0.5f);
  ps.setLooping(looping);
  g.setActive(true);  // plays on awake
  return ps;
}

TEST(ParticleSystem, OneShotEmitsItsCountThenStops) {
  World w;
  ParticleSystem& ps = makeSpray(w, false);
  EXPECT_TRUE(ps.isPlaying());

  run(w, 0.5f);
  // Ten a second for half a second.
  EXPECT_EQ(ps.emittedCount(), 5);
  run(w, 0.5f);
  EXPECT_EQ(ps.emittedCount(), 10);
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying());  // the last ones are still out
  EXPECT_GT(ps.particleCount(), 0u);

  // Twice the lifetime, so even a particle born at the very end of emission is gone.
  run(w, 1.0f);
  EXPECT_EQ(ps.emittedCount(), 10);
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.isAlive());
}

TEST(ParticleSystem, LoopingKeepsEmittingAtItsRate) {
  World w;
  ParticleSystem& ps = makeSpray(w, true);
  run(w, 3.0f);
  // Three cycles of ten: the count runs on when the system loops, while the time below starts
  // again within each cycle.
  EXPECT_EQ(ps.emittedCount(), 30);
  EXPECT_TRUE(ps.isEmitting());
  // Half-second lives at ten a second: five out at a time.
  EXPECT_EQ(ps.particleCount(), 5u);
  EXPECT_LT(ps.time(), ps.duration());
}

TEST(ParticleSystem, CountDoesNotDependOnFrameLength) {
  World a, b;
  ParticleSystem& pa = makeSpray(a, false);
  ParticleSystem& pb = makeSpray(b, false);
  for (int i = 0; i < 60; ++i) a.step(kParticleFrame);
  // Each long step is worth 2.5 particles. Dropping the fraction would give 2 a step and 8 in all,
  // so the remainder has to carry over to the next step.
  for (int i = 0; i < 4; ++i) b.step(0.25f);
  EXPECT_EQ(pa.emittedCount(), 10);
  EXPECT_EQ(pb.emittedCount(), 10);
}

TEST(ParticleSystem, StopEndsEmissionAndClearRemovesParticles) {
  World w;
  ParticleSystem& ps = makeSpray(w, true);
  run(w, 0.3f);
  ps.stop();
  // An explicit stop ends playback at once, unlike a one-shot running out, which counts as playing
  // until its last particle dies.
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(ps.isAlive());
  const long emitted = ps.emittedCount();
  // Particles already out go on ageing after the stop and die within this second, with no new ones
  // born.
  run(w, 1.0f);
  EXPECT_EQ(ps.emittedCount(), emitted);
  EXPECT_EQ(ps.particleCount(), 0u);

  ps.play();
  run(w, 0.2f);
  // With true, the live particles go at once instead of living out their time.
  ps.stop(true);
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_FALSE(ps.isAlive());
}

TEST(ParticleSystem, SameSeedRepeatsExactly) {
  auto positions = [](int seed) {
    // A fresh world for each call, seeded before the spray exists, so no earlier random draw can
    // shift the sequence.
    World w;
    w.random().init(seed);
    ParticleSystem& ps = makeSpray(w, true);
    ps.setStartSpeed(4);
    ps.setSpread(1);
    ps.setGravityModifier(1);
    run(w, 1.2f);
    std::vector<Vec3> out;
    for (const Particle& p : ps.particles()) out.push_back(p.position);
    return out;
  };
  const auto first = positions(7);
  // Two empty lists would compare equal and prove nothing.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, positions(7));
  EXPECT_NE(first, positions(8));
}

TEST(ParticleSystem, ParticlesLeaveAlongForwardWithTheirStartSettings) {
  World w;
  GameObject& g = w.createObject("fountain");
  g.setActive(false);
  g.transform().setPosition({1, 2, 3});
  g.transform().setEulerAngles({0, 90, 0});  // forward is +x
  auto& ps = g.addComponent<ParticleSystem>();
  ps.setPlayOnAwake(false);
  g.setActive(true);
  // No spread leaves nothing to chance, so the path can be worked out exactly.
  ps.setSpread(0);
  ps.setStartSpeed(2);
  ps.setStartColor({0, 0.5f, 1, 0.8f});
  ps.setStartSize(0.3f);
  ps.emit(1);
  ASSERT_EQ(ps.particleCount(), 1u);
  ps.setStartColor({1, 0, 0, 1});  // later particles only
  w.step(0.5f);                    // the frame is cut to a third of a second

  const Particle& p = ps.particles()[0];
  // Speed 2 for a third of a second carries it 2/3 along +x. The unchanged y below also shows that
  // gravity does not act unless asked for.
  EXPECT_NEAR(p.position.x, 1 + 2.0f / 3.0f, 1e-4);
  EXPECT_NEAR(p.position.y, 2, 1e-4);
  EXPECT_NEAR(p.position.z, 3, 1e-4);
  EXPECT_EQ(p.color, (Color{0, 0.5f, 1, 0.8f}));
  EXPECT_EQ(p.size, 0.3f);
  EXPECT_FALSE(ps.isPlaying());  // a burst is not playback
}

TEST(ParticleSystem, PoolCapacityDropsExtraParticles) {
  World w;
  ParticleSystem& ps = makeSpray(w, true);
  ps.setMaxParticles(3);
  // No step has run, so the spray has emitted nothing itself and all three places are free. The
  // other seven are dropped, not queued, and do not count as emitted.
  ps.emit(10);
  EXPECT_EQ(ps.particleCount(), 3u);
  EXPECT_EQ(ps.emittedCount(), 3);
  // Lowering the limit also trims particles that are already alive.
  ps.setMaxParticles(1);
  EXPECT_EQ(ps.particleCount(), 1u);
}

TEST(ParticleSystem, StandsStillAtTimeScaleZeroAndWhileInactive) {
  World w;
  ParticleSystem& ps = makeSpray(w, true);
  run(w, 0.2f);
  const long emitted = ps.emittedCount();
  w.setTimeScale(0);
  run(w, 1.0f);
  EXPECT_EQ(ps.emittedCount(), emitted);

  // Deactivating the object clears it; reactivating plays it from the start.
  w.setTimeScale(1);
  ps.gameObject().setActive(false);
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_FALSE(ps.isPlaying());
  // A burst on an inactive object is ignored, not saved up for later.
  ps.emit(5);
  EXPECT_EQ(ps.particleCount(), 0u);
  ps.gameObject().setActive(true);
  EXPECT_TRUE(ps.isPlaying());
  // The two particles from before are forgotten: the counter restarts with playback.
  EXPECT_EQ(ps.emittedCount(), 0);
}

TEST(ParticleSystem, SettingsOutsideTheirRangeAreRefused) {
  ParticleSystem ps;
  EXPECT_THROW(ps.setEmissionRate(-1), std::invalid_argument);
  EXPECT_THROW(ps.setDuration(0), std::invalid_argument);
  EXPECT_THROW(ps.setStartLifetime(0), std::invalid_argument);
  EXPECT_THROW(ps.setStartSize(-0.1f), std::invalid_argument);
  EXPECT_THROW(ps.setStartSpeed(-1), std::invalid_argument);
  EXPECT_THROW(ps.setSpread(1.5f), std::invalid_argument);
  EXPECT_THROW(ps.setMaxParticles(-1), std::invalid_argument);
  // One past the limit, the smallest count that is too large.
  EXPECT_THROW(ps.setMaxParticles(ParticleSystem::kCapacityLimit + 1), std::invalid_argument);
  // A system on no object does nothing, harmlessly.
  ps.play();
  ps.emit(3);
  ps.simulate(1);
  EXPECT_EQ(ps.particleCount(), 0u);
}

}  // namespace
}  // namespace soak
