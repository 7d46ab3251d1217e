#pragma once
// The game's sounds, made at start-up instead of read from files: short tones,
// chimes and noise shaped for each clip name.

#include <cstdint>
#include <string_view>
#include <vector>

namespace soak {

/// Mono 16-bit samples of one sound.
struct SynthSound {
  static constexpr int kRate = 22050;  ///< samples per second
  std::vector<std::int16_t> samples;   ///< the sound, from its start
};

/// The sound for a clip name. Known names ("Board", "Gem", "Crash", "Win", ...) have sounds of
/// their own; any other name gets a short blip whose pitch comes from the name.
SynthSound synthesise(std::string_view clipName);

/// The clip names with sounds of their own.
const std::vector<std::string_view>& synthesisedNames();

}  // namespace soak
