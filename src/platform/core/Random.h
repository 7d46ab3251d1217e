#pragma once
// The shared deterministic random generator (xorshift128).

#include <array>
#include <cstdint>

#include "platform/core/MathTypes.h"

namespace soak {

class Random {
 public:
  /// The whole state, to save and restore.
  struct State {
    std::array<std::uint32_t, 4> s{};
    friend bool operator==(const State&, const State&) = default;
  };

  explicit Random(int seed = 0) { init(seed); }

  void init(int seed);
  State state() const { return state_; }
  void setState(const State& s) { state_ = s; }

  /// An integer in [a, b); a when a equals b (and when b is below a, [b, a) is used).
  int range(int a, int b);
  /// A float in [a, b], both ends included.
  float range(float a, float b);
  /// A float in [0, 1].
  float value();
  /// A point inside the unit sphere.
  Vec3 insideUnitSphere();
  /// A point inside the unit circle.
  Vec2 insideUnitCircle();
  std::uint32_t nextU32();

 private:
  State state_;
};

}  // namespace soak
