#pragma once
// A small particle emitter simulated on game time, for sprays and bursts.

#include <cstddef>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace soak {

template <class C>
class TypeBuilder;

/// One live particle, in world space.
struct Particle {
  Vec3 position{0, 0, 0};  ///< where it is now
  Vec3 velocity{0, 0, 0};  ///< units per second
  Color color;             ///< the start colour it was born with
  float size = 1;          ///< diameter in units
  float age = 0;           ///< seconds lived
  float lifetime = 1;      ///< seconds it lives in all
};

/// Emits particles from its object's position along its forward direction at a
/// steady rate for a duration (again and again when looping). The pool has a
/// fixed capacity, set before playing: nothing is allocated while it runs. The
/// spread of directions is drawn from the world's random generator, so a run
/// with the same seed repeats exactly.
class ParticleSystem : public Component {
  SOAK_COMPONENT(ParticleSystem)
  /// The largest capacity accepted.
  static constexpr int kCapacityLimit = 100000;

  // Settings. Setters throw std::invalid_argument for values outside their range.
  /// Colour of new particles; particles already out keep theirs.
  const Color& startColor() const { return startColor_; }
  void setStartColor(const Color& c) { startColor_ = c; }
  /// Size of new particles, 0 or more.
  float startSize() const { return startSize_; }
  void setStartSize(float size);
  /// Speed of new particles in units per second, 0 or more.
  float startSpeed() const { return startSpeed_; }
  void setStartSpeed(float speed);
  /// Seconds a particle lives, above 0.
  float startLifetime() const { return startLifetime_; }
  void setStartLifetime(float seconds);
  /// Particles per second, 0 or more.
  float emissionRate() const { return emissionRate_; }
  void setEmissionRate(float perSecond);
  /// Seconds of one emission cycle, above 0.
  float duration() const { return duration_; }
  void setDuration(float seconds);
  /// A looping system starts a new cycle at the end of each one.
  bool looping() const { return looping_; }
  void setLooping(bool loop) { looping_ = loop; }
  /// Plays by itself whenever its object becomes active (set it before that happens).
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool play) { playOnAwake_ = play; }
  /// How far directions scatter around forward: 0 straight ahead, 1 up to 45 degrees.
  float spread() const { return spread_; }
  void setSpread(float spread);
  /// Multiplies the world's gravity (9.81 down) on the particles; 0 for none.
  float gravityModifier() const { return gravityModifier_; }
  void setGravityModifier(float g) { gravityModifier_ = g; }
  /// The most particles alive at once; extra emissions are dropped. 0..100000.
  int maxParticles() const { return maxParticles_; }
  void setMaxParticles(int count);

  // Playback.
  /// Starts a new cycle; does nothing while already emitting.
  void play();
  /// Stops emitting; particles already out live on unless `clear` is true.
  void stop(bool clear = false);
  /// Removes every live particle.
  void clear() { particles_.clear(); }
  /// Emits `count` particles at once (a burst), as far as the pool allows; only when
  /// enabled on an active object.
  void emit(int count);
  /// From play() until stopped or, without looping, until the cycle ended and the last particle
  /// died.
  bool isPlaying() const { return playing_; }
  /// Inside a cycle and making new particles.
  bool isEmitting() const { return emitting_; }
  /// Playing or still showing particles.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  /// Seconds into the current cycle.
  float time() const { return static_cast<float>(time_); }
  /// Particles emitted since the last play(), bursts included.
  long emittedCount() const { return emitted_; }

  /// The live particles, for drawing.
  std::span<const Particle> particles() const { return particles_; }
  std::size_t particleCount() const { return particles_.size(); }

  /// Advances the simulation by `dt` seconds (frames call it with the game's frame time).
  /// A system that is disabled or on an inactive object neither moves nor emits.
  void simulate(float dt);

  void onEnabled() override;
  void onDisabled() override;
  void onUpdate() override;

  /// Registers what scene files and the driver reach by name.
  static void reflect(TypeBuilder<ParticleSystem>& t);

 private:
  void spawn();
  void stopKeepingParticles() { stop(); }

  Color startColor_{1, 1, 1, 1};
  float startSize_ = 1.0f;
  float startSpeed_ = 5.0f;
  float startLifetime_ = 5.0f;
  float emissionRate_ = 10.0f;
  float duration_ = 5.0f;
  bool looping_ = true;
  bool playOnAwake_ = true;
  float spread_ = 0.25f;
  float gravityModifier_ = 0.0f;
  int maxParticles_ = 1000;

  bool playing_ = false;
  bool emitting_ = false;
  double time_ = 0.0;      // seconds into the cycle; double so that long runs stay exact
  double emitDebt_ = 0.0;  // fractional particles owed by the rate
  long emitted_ = 0;
  std::vector<Particle> particles_;
};

}  // namespace soak
