#pragma once
// Sound through OpenAL: the engine's sound players start voices here, and each
// clip's samples are made by the synthesiser on first use (the game's own
// sound list is made at start-up).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/SoundOutput.h"

namespace soak {

/// Plays voices on a small pool of OpenAL sources. Without a sound device it stays silent.
class DesktopSound : public SoundOutput {
 public:
  /// Opens the default sound device and makes the sounds of the game's list.
  DesktopSound();
  ~DesktopSound() override;
  DesktopSound(const DesktopSound&) = delete;
  DesktopSound& operator=(const DesktopSound&) = delete;

  /// Whether a sound device was found.
  bool available() const { return context_ != nullptr; }

  void start(std::uint64_t voice, const AudioClip& clip, float volume, float pitch,
             bool loop) override;
  void stop(std::uint64_t voice) override;
  void setVolume(std::uint64_t voice, float volume) override;
  void setMasterVolume(float volume) override;

 private:
  std::uint32_t buffer(const std::string& clip);
  int sourceFor(std::uint64_t voice) const;

  void* device_ = nullptr;
  void* context_ = nullptr;
  std::map<std::string, std::uint32_t> buffers_;
  struct Slot {
    std::uint32_t source = 0;
    std::uint64_t voice = 0;
    std::uint64_t startedAt = 0;
  };
  std::vector<Slot> slots_;
  std::uint64_t starts_ = 0;
};

}  // namespace soak
