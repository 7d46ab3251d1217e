#pragma once
// The player's one notice that progress cannot be saved: shown once, when the
// first save fails or when the device refuses storage from the start, by every
// front end in its own way (a banner over the desktop window, a line on the page).

#include <string>

namespace soak {

class KeyValueStore;

/// Decides when the front end tells the player that progress cannot be saved.
class SaveNotice {
 public:
  /// What the player reads.
  static constexpr const char* kText =
      "Progress cannot be saved on this device: it lasts only until the game closes.";
  /// How long a front end that fades the notice keeps it up, in seconds.
  static constexpr double kSeconds = 8;

  /// Storage was refused before any save (why: for the log); the notice is due at once.
  void refusedFromTheStart(const std::string& why);
  /// True exactly once: at the first look after a save of `store` failed, or after
  /// refusedFromTheStart. Front ends look once a frame.
  bool due(const KeyValueStore& store);
  /// The notice has been given.
  bool given() const { return given_; }

 private:
  bool refused_ = false;
  bool given_ = false;
};

}  // namespace soak
