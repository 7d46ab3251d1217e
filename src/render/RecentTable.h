#pragma once
// A table from an object's address to what the drawing keeps for it from frame to
// frame, in open slots: a look-up is a few compares and a frame allocates nothing.
// What was not asked for in the last frame goes when the table is remade, which
// happens when it is half full; so an address may come back for an object that
// is gone, and whoever keeps something here compares what it was made from.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace soak {

template <class T>
class RecentTable {
 public:
  /// What is kept for `key`, or null.
  T* find(const void* key) {
    Slot& s = slots_[slotOf(key)];
    return s.key == key ? &s.value : nullptr;
  }
  /// What is kept for `key`, made (a default T) when there is none, marked as asked for in
  /// `frame`. The reference lasts until the next call that may add.
  T& use(const void* key, std::uint32_t frame) {
    std::size_t i = slotOf(key);
    if (slots_[i].key != key) {
      if ((used_ + 1) * 2 > slots_.size()) {
        remake(frame);
        i = slotOf(key);
      }
      slots_[i] = {key, frame, T{}};
      ++used_;
    }
    slots_[i].frame = frame;
    return slots_[i].value;
  }
  /// Forgets everything (after frame numbers wrap around, say).
  void clear() {
    slots_.assign(kFirstSize, {});
    used_ = 0;
  }

 private:
  static constexpr std::size_t kFirstSize = 1024;
  struct Slot {
    const void* key = nullptr;  ///< null: free
    std::uint32_t frame = 0;    ///< the last frame that asked for it
    T value{};
  };

  std::size_t slotOf(const void* key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = (reinterpret_cast<std::uintptr_t>(key) >> 4) * 0x9E3779B1u & mask;
    while (slots_[i].key && slots_[i].key != key) i = (i + 1) & mask;
    return i;
  }
  /// Keeps what the last two frames asked for, in a table at most a quarter full.
  void remake(std::uint32_t frame) {
    std::vector<Slot> old(kFirstSize);
    old.swap(slots_);
    const auto recent = [&](const Slot& s) { return s.key && frame - s.frame <= 1; };
    std::size_t kept = 0;
    for (const Slot& s : old) kept += recent(s);
    std::size_t size = kFirstSize;
    while (size < kept * 4) size *= 2;
    slots_.resize(size);
    used_ = 0;
    for (Slot& s : old)
      if (recent(s)) {
        slots_[slotOf(s.key)] = std::move(s);
        ++used_;
      }
  }

  std::vector<Slot> slots_ = std::vector<Slot>(kFirstSize);
  std::size_t used_ = 0;  ///< slots taken, asked for lately or not
};

}  // namespace soak
