#pragma once
// An event an SDK raises, with any number of handlers. Handlers may add or
// remove handlers while the event runs: removed ones are skipped at once, added
// ones first hear the next raising.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace soak {

/// A list of handlers called in the order they were added.
template <class... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(Args...)>;

  /// Adds a handler; the id returned removes it.
  int add(Handler handler) {
    entries_.push_back({++lastId_, true, std::make_unique<Handler>(std::move(handler))});
    return lastId_;
  }
  /// Removes the handler with that id; false when there is none.
  bool remove(int id) {
    for (auto& e : entries_)
      if (e.id == id && e.live) {
        e.live = false;
        compact();
        return true;
      }
    return false;
  }
  /// Removes every handler.
  void clear() {
    for (auto& e : entries_) e.live = false;
    compact();
  }
  /// How many handlers are registered.
  std::size_t size() const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += e.live ? 1 : 0;
    return n;
  }
  /// Calls every handler with `args`.
  void raise(Args... args) {
    ++raising_;
    const std::size_t count = entries_.size();
    try {
      for (std::size_t i = 0; i < count; ++i)
        if (entries_[i].live) (*entries_[i].handler)(args...);
    } catch (...) {
      --raising_;
      compact();
      throw;
    }
    --raising_;
    compact();
  }

 private:
  struct Entry {
    int id;
    bool live;
    std::unique_ptr<Handler> handler;  // stays put while the list grows during a raising
  };
  void compact() {
    if (raising_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.live; });
  }

  std::vector<Entry> entries_;
  int lastId_ = 0;
  int raising_ = 0;
};

}  // namespace soak
