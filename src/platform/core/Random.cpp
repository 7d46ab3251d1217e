#include "platform/core/Random.h"

#include <cmath>

namespace soak {

void Random::init(int seed) {
  // Spread the seed over the state with the usual multiplier so that nearby
  // seeds give unrelated sequences; the state is never all zeros.
  std::uint32_t s = static_cast<std::uint32_t>(seed);
  for (auto& word : state_.s) {
    s = 1812433253u * (s ^ (s >> 30)) + 1u;
    word = s;
  }
}

std::uint32_t Random::nextU32() {
  auto& s = state_.s;
  std::uint32_t t = s[0] ^ (s[0] << 11);
  s[0] = s[1];
  s[1] = s[2];
  s[2] = s[3];
  s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
  return s[3];
}

int Random::range(int a, int b) {
  if (a == b) return a;
  if (b < a) return range(b, a);
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  return static_cast<int>(a + static_cast<std::int64_t>(nextU32() % span));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 reach both 0 and 1.
  return static_cast<float>(nextU32() >> 8) / 16777215.0f;
}

float Random::range(float a, float b) { return a + (b - a) * value(); }

Vec3 Random::insideUnitSphere() {
  for (;;) {
    Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec2 Random::insideUnitCircle() {
  for (;;) {
    Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace soak
