#pragma once
// The clock of a world.

#include <cstdint>

namespace soak {

/// Game time is real time multiplied by the time scale.
struct Time {
  static constexpr float kFixedStep = 0.02f;  ///< one physics step of game time
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;  ///< longer real frames are cut short

  float deltaTime = 0;          ///< game time of this frame (the fixed step inside physics steps)
  float unscaledDeltaTime = 0;  ///< real time of this frame
  double time = 0;              ///< game time since the world began
  double realTime = 0;          ///< real time since the world began
  double fixedTime = 0;         ///< game time of the physics steps done
  float timeScale = 1;
  int targetFrameRate = 60;
  std::uint64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace soak
