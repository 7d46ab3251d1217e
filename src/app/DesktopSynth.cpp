/*
 * Makes a clip's 16-bit samples by arithmetic from its name. synthesise picks a recipe, sizes a
 * silent Voice in seconds, adds tones and noise into its one buffer, and calls finish to scale the
 * sum and turn it into integers. Layers may overlap freely, because the buffer holds doubles and
 * loudness is dealt with at the end. Nothing is kept between calls and the noise seed starts
 * afresh in each Voice, so a named recipe gives the same samples every time.
 */
#include "app/DesktopSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace soak {

namespace {

constexpr double kTau = 6.283185307179586;

/// Builds a sound sample by sample from a function of time.
class Voice {
 public:
  explicit Voice(double seconds)
      : buffer_(static_cast<std::size_t>(seconds * SynthSound::kRate), 0.0) {}

  double length() const { return static_cast<double>(buffer_.size()) / SynthSound::kRate; }

  /// Adds a tone sliding from f0 to f1 Hz between `start` and `start + len`, with a quick attack
  /// and an exponential decay.
  void tone(double start, double len, double f0, double f1, double gain, double decay = 6,
            bool square = false) {
    // Phase is summed step by step because the pitch slides. Taking sin(kTau * f * t) instead
    // would overshoot: a slide from 420 to 900 Hz would end sounding at 1380.
    double phase = 0;
    for (std::size_t i = index(start); i < index(start + len) && i < buffer_.size(); ++i) {
      double t = static_cast<double>(i) / SynthSound::kRate - start;
      double f = f0 + (f1 - f0) * (t / len);
      phase += kTau * f / SynthSound::kRate;
      double s = square ? (std::sin(phase) > 0 ? 0.6 : -0.6) : std::sin(phase);
      buffer_[i] += s * gain * envelope(t, len, decay);
    }
  }

  /// Adds noise, low-passed by `smooth` (0 none .. 0.99 heavy), over a span.
  void noise(double start, double len, double gain, double smooth, double decay = 5) {
    double last = 0;
    for (std::size_t i = index(start); i < index(start + len) && i < buffer_.size(); ++i) {
      double t = static_cast<double>(i) / SynthSound::kRate - start;
      seed_ = seed_ * 1664525u + 1013904223u;
      // Dropping the low 8 bits leaves 24, which map to -1 up to just under 1.
      double white = static_cast<double>(seed_ >> 8) / static_cast<double>(1u << 24) * 2 - 1;
      last = last * smooth + white * (1 - smooth);
      buffer_[i] += last * gain * envelope(t, len, decay);
    }
  }

  SynthSound finish() const {
    SynthSound out;
    double peak = 0;
    for (double v : buffer_) peak = std::max(peak, std::fabs(v));
    // Loud sums are scaled down and quiet ones left alone, so the gains still set how loud clips
    // are against each other. A peak of 1.2 gives 0.75, and 0.9 * 32000 = 28800 fits 16 bits.
    double scale = peak > 0.9 ? 0.9 / peak : 1.0;
    out.samples.reserve(buffer_.size());
    for (double v : buffer_)
      out.samples.push_back(static_cast<std::int16_t>(std::lround(v * scale * 32000)));
    return out;
  }

 private:
  static std::size_t index(double t) {
    return static_cast<std::size_t>(std::max(0.0, t) * SynthSound::kRate);
  }
  static double envelope(double t, double len, double decay) {
    // The 5 ms rise and 10 ms fall keep the ends from clicking. Decay counts in seconds, not in
    // parts of the length: 8 over 0.1 s leaves about 45%.
    double attack = std::min(1.0, t / 0.005);
    double release = std::min(1.0, std::max(0.0, (len - t) / 0.01));
    return attack * release * std::exp(-decay * t);
  }

  std::vector<double> buffer_;
  std::uint32_t seed_ = 12345;
};

constexpr double kC5 = 523.25, kE5 = 659.25, kG5 = 783.99, kC6 = 1046.5;

}  // namespace

// This list and the names tested in synthesise are not linked, so a new recipe must be added to
// both.
const std::vector<std::string_view>& synthesisedNames() {
  static const std::vector<std::string_view> names = {
      "Board",         "Whoosh",         "Gem",
      "Pop",           "Crash",          "Win",
      "Splash",        "Cheer",          "BuildingComplete",
      "PersonArrives", "MansionUpgrade", "Tap"};
  return names;
}

SynthSound synthesise(std::string_view name) {
  if (name == "Board") {
    Voice v(0.18);
    v.tone(0, 0.16, 420, 900, 0.6, 8);
    return v.finish();
  }
  if (name == "Whoosh") {
    Voice v(0.4);
    v.noise(0, 0.4, 0.7, 0.93, 4);
    return v.finish();
  }
  if (name == "Gem") {
    Voice v(0.3);
    v.tone(0, 0.3, 1318.5, 1318.5, 0.4, 10);
    v.tone(0.05, 0.25, 1760, 1760, 0.35, 10);
    return v.finish();
  }
  if (name == "Pop") {
    Voice v(0.1);
    v.tone(0, 0.09, 700, 180, 0.8, 12);
    return v.finish();
  }
  if (name == "Crash") {
    Voice v(0.55);
    v.noise(0, 0.55, 0.9, 0.6, 6);
    v.tone(0, 0.4, 110, 45, 0.7, 7);
    return v.finish();
  }
  if (name == "Win" || name == "MansionUpgrade") {
    const bool big = name == "MansionUpgrade";
    Voice v(big ? 0.9 : 0.55);
    const double notes[] = {kC5, kE5, kG5, kC6};
    const double step = big ? 0.14 : 0.1;
    // Each note starts one step later and rings to the end of the clip: the fourth note of "Win"
    // starts at 0.3 s and lasts 0.25 s.
    for (int i = 0; i < 4; ++i)
      v.tone(step * i, v.length() - step * i, notes[i], notes[i], 0.35, big ? 3 : 5, true);
    return v.finish();
  }
  if (name == "Splash") {
    Voice v(0.45);
    v.noise(0, 0.45, 0.8, 0.8, 7);
    v.tone(0, 0.12, 300, 120, 0.3, 15);
    return v.finish();
  }
  if (name == "Cheer") {
    Voice v(0.8);
    v.noise(0, 0.8, 0.5, 0.7, 2.5);
    for (int i = 0; i < 5; ++i) v.tone(0.05 * i, 0.6, 500 + 90.0 * i, 620 + 80.0 * i, 0.12, 3);
    return v.finish();
  }
  if (name == "BuildingComplete") {
    Voice v(0.5);
    v.tone(0, 0.2, kG5, kG5, 0.4, 5, true);
    v.tone(0.15, 0.35, kC6, kC6, 0.4, 4, true);
    return v.finish();
  }
  if (name == "PersonArrives") {
    Voice v(0.08);
    v.tone(0, 0.08, 880, 990, 0.45, 20);
    return v.finish();
  }
  if (name == "Tap") {
    Voice v(0.04);
    v.tone(0, 0.035, 1500, 1100, 0.5, 40);
    return v.finish();
  }
  // Any other clip: a short blip pitched by its name.
  const std::size_t h = std::hash<std::string_view>{}(name);
  // Gives 400 to 999 Hz. std::hash promises equal results only within one run, so the pitch may
  // differ between builds.
  const double f = 400 + static_cast<double>(h % 600);
  Voice v(0.12);
  v.tone(0, 0.12, f, f * 1.2, 0.5, 12);
  return v.finish();
}

}  // namespace soak
