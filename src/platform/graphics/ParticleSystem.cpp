#include "platform/graphics/ParticleSystem.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace soak {

namespace {
constexpr float kGravity = 9.81f;
// The rate's running sum lands a hair under a whole number through rounding;
// this much counts as whole.
constexpr double kEmitSlack = 1e-4;
constexpr double kTimeSlack = 1e-5;

void require(bool ok, const char* setting, float value, const char* range) {
  if (!ok)
    format::throwInvalidArgument(
        {"particle ", setting, " must be ", range, ", got ", format::number(value)});
}
}  // namespace

void ParticleSystem::setStartSize(float size) {
  require(size >= 0.0f, "start size", size, "0 or more");
  startSize_ = size;
}

void ParticleSystem::setStartSpeed(float speed) {
  require(speed >= 0.0f, "start speed", speed, "0 or more");
  startSpeed_ = speed;
}

void ParticleSystem::setStartLifetime(float seconds) {
  require(seconds > 0.0f, "lifetime", seconds, "above 0");
  startLifetime_ = seconds;
}

void ParticleSystem::setEmissionRate(float perSecond) {
  require(perSecond >= 0.0f && std::isfinite(perSecond), "emission rate", perSecond, "0 or more");
  emissionRate_ = perSecond;
}

void ParticleSystem::setDuration(float seconds) {
  require(seconds > 0.0f && std::isfinite(seconds), "duration", seconds, "above 0");
  duration_ = seconds;
}

void ParticleSystem::setSpread(float spread) {
  require(spread >= 0.0f && spread <= 1.0f, "spread", spread, "within 0..1");
  spread_ = spread;
}

void ParticleSystem::setMaxParticles(int count) {
  if (count < 0 || count > kCapacityLimit)
    format::throwInvalidArgument({"particle capacity must be within 0..",
                                  std::to_string(kCapacityLimit), ", got ", std::to_string(count)});
  maxParticles_ = count;
  const auto cap = static_cast<std::size_t>(count);
  if (particles_.size() > cap) particles_.resize(cap);
  if (particles_.capacity() > cap) particles_.shrink_to_fit();
}

void ParticleSystem::play() {
  if (emitting_) return;
  // The whole pool is taken now so that running never allocates.
  particles_.reserve(static_cast<std::size_t>(maxParticles_));
  playing_ = true;
  emitting_ = true;
  time_ = 0.0;
  emitDebt_ = 0.0;
  emitted_ = 0;
}

void ParticleSystem::stop(bool clearParticles) {
  emitting_ = false;
  playing_ = false;
  if (clearParticles) clear();
}

void ParticleSystem::emit(int count) {
  particles_.reserve(static_cast<std::size_t>(maxParticles_));
  // A burst beyond the pool's room would only be dropped: do not loop over it.
  const int room = maxParticles_ - static_cast<int>(particles_.size());
  for (int i = 0; i < count && i < room; ++i) spawn();
}

void ParticleSystem::spawn() {
  // Only a system on an active object emits: it needs the object's place and the world's random.
  if (!isActiveAndEnabled() || particles_.size() >= static_cast<std::size_t>(maxParticles_)) return;
  ++emitted_;
  const Transform& t = transform();
  Vec3 dir = t.forward();
  if (spread_ > 0.0f) {
    // A point in the unit sphere scaled by the spread tilts forward by up to 45 degrees.
    dir = mathf::normalized(dir + world().random().insideUnitSphere() * spread_);
    if (dir == Vec3(0.0f)) dir = t.forward();
  }
  Particle p;
  p.position = t.position();
  p.velocity = dir * startSpeed_;
  p.color = startColor_;
  p.size = startSize_;
  p.age = 0.0f;
  p.lifetime = startLifetime_;
  particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
  if (!(dt > 0.0f) || !isActiveAndEnabled()) return;

  // Age and move what is out; the dead are swapped out from the end.
  const Vec3 fall{0.0f, -kGravity * gravityModifier_ * dt, 0.0f};
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += fall;
    p.position += p.velocity * dt;
    ++i;
  }

  if (emitting_) {
    const double length = duration_;
    double emitTime = dt;
    if (looping_) {
      time_ = std::fmod(time_ + dt, length);
    } else {
      emitTime = std::fmin(dt, length - time_);
      time_ += dt;
      // Frame times summed land a hair either side of the end; a hair short is the end.
      if (time_ >= length - kTimeSlack * std::fmax(1.0, length)) {
        time_ = length;
        emitting_ = false;
      }
    }
    if (emitTime > 0.0) {
      emitDebt_ += static_cast<double>(emissionRate_) * emitTime;
      const double whole = std::floor(emitDebt_ + kEmitSlack);
      emitDebt_ -= whole;
      // What the pool cannot take is dropped, however large the debt.
      const double room =
          static_cast<double>(maxParticles_) - static_cast<double>(particles_.size());
      const long count = static_cast<long>(std::fmin(whole, std::fmax(room, 0.0)));
      for (long k = 0; k < count; ++k) spawn();
    }
  }

  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::onEnabled() {
  if (playOnAwake_) play();
}

void ParticleSystem::onDisabled() {
  stop(true);
}

void ParticleSystem::onUpdate() {
  simulate(world().time().deltaTime);
}

void ParticleSystem::reflect(TypeBuilder<ParticleSystem>& t) {
  using P = ParticleSystem;
  t.property<Color>("startColor", &P::startColor, &P::setStartColor)
      .property<float>("startSize", &P::startSize, &P::setStartSize)
      .property<float>("startSpeed", &P::startSpeed, &P::setStartSpeed)
      .property<float>("startLifetime", &P::startLifetime, &P::setStartLifetime)
      .property<float>("emissionRate", &P::emissionRate, &P::setEmissionRate)
      .property<float>("duration", &P::duration, &P::setDuration)
      .property<bool>("looping", &P::looping, &P::setLooping)
      .property<bool>("playOnAwake", &P::playOnAwake, &P::setPlayOnAwake)
      .property<float>("spread", &P::spread, &P::setSpread)
      .property<float>("gravityModifier", &P::gravityModifier, &P::setGravityModifier)
      .property<int>("maxParticles", &P::maxParticles, &P::setMaxParticles)
      .property<bool>("isPlaying", &P::isPlaying)
      .property<bool>("isEmitting", &P::isEmitting)
      .property<bool>("isAlive", &P::isAlive)
      .property<float>("time", &P::time)
      .property<int>("particleCount",
                     [](const P& p) { return static_cast<int>(p.particleCount()); })
      .property<int>("emittedCount", [](const P& p) { return static_cast<int>(p.emittedCount()); })
      .op("Play", &P::play)
      .op("Stop", &P::stopKeepingParticles)
      .op("Clear", &P::clear)
      .op("Emit", &P::emit);
}

}  // namespace soak
