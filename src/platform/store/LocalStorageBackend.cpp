#include "platform/store/LocalStorageBackend.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off

// The page side. Items are strings with one character per byte; the last item
// read or the last refusal waits in Module.soakStorageText until it is taken.
// Keys are read the same way, a byte per character.

// 0 when local storage takes and gives back a probe item; 2 when it can be read
// but refuses the probe (a full quota); 1 when there is none to use.
EM_JS(int, soak_storage_probe, (), {
  var s;
  try {
    s = globalThis.localStorage;
    if (!s) {
      Module.soakStorageText = "this page has no local storage";
      return 1;
    }
    s.getItem("soakaway.probe");
  } catch (e) {
    Module.soakStorageText = String((e && e.message) || e);
    return 1;
  }
  try {
    s.setItem("soakaway.probe", "1");
    s.removeItem("soakaway.probe");
    return 0;
  } catch (e) {
    Module.soakStorageText = String((e && e.message) || e);
    return 2;
  }
});

// The item's length (kept for taking), -1 when missing, -2 when the browser
// refuses (the reason kept), -3 when the item holds characters that are not bytes.
EM_JS(int, soak_storage_get, (const char* key), {
  var k = "";
  for (var p = key; HEAPU8[p]; ++p) k += String.fromCharCode(HEAPU8[p]);
  var v;
  try {
    v = globalThis.localStorage.getItem(k);
  } catch (e) {
    Module.soakStorageText = String((e && e.message) || e);
    return -2;
  }
  if (v === null) return -1;
  for (var i = 0; i < v.length; ++i) {
    if (v.charCodeAt(i) > 255) {
      Module.soakStorageText = "it holds text this game did not write";
      return -3;
    }
  }
  Module.soakStorageText = v;
  return v.length;
});

// 0 when the item was set, else the length of the kept reason.
EM_JS(int, soak_storage_set, (const char* key, const char* bytes, int length), {
  var k = "";
  for (var p = key; HEAPU8[p]; ++p) k += String.fromCharCode(HEAPU8[p]);
  var parts = [];
  for (var i = 0; i < length; i += 8192) {
    parts.push(String.fromCharCode.apply(
        null, HEAPU8.subarray(bytes + i, bytes + Math.min(length, i + 8192))));
  }
  try {
    globalThis.localStorage.setItem(k, parts.join(""));
    return 0;
  } catch (e) {
    Module.soakStorageText = String((e && e.message) || e) || "refused";
    return Module.soakStorageText.length;
  }
});

EM_JS(int, soak_storage_kept_length, (), { return (Module.soakStorageText || "").length; });

// Copies the kept text into `out` (a byte per character) and forgets it.
EM_JS(void, soak_storage_take, (char* out), {
  var t = Module.soakStorageText || "";
  for (var i = 0; i < t.length; ++i) HEAPU8[out + i] = t.charCodeAt(i) & 255;
  Module.soakStorageText = "";
});
// clang-format on
#endif

namespace soak {

namespace {

#ifdef __EMSCRIPTEN__
std::string takeKept() {
  std::string text(static_cast<std::size_t>(soak_storage_kept_length()), '\0');
  soak_storage_take(text.data());
  return text;
}

/// The page's window.localStorage.
class BrowserStorage : public LocalStorageBackend::Storage {
 public:
  std::optional<std::string> getItem(const std::string& key) override {
    const int n = soak_storage_get(key.c_str());
    if (n == -1) return std::nullopt;
    if (n < 0) throw StoreError(takeKept());
    return takeKept();
  }
  void setItem(const std::string& key, const std::string& value) override {
    if (soak_storage_set(key.c_str(), value.data(), static_cast<int>(value.size())) != 0)
      throw StoreError("local storage refused the save (" + takeKept() + ")");
  }
};
#endif

}  // namespace

std::unique_ptr<LocalStorageBackend::Storage> LocalStorageBackend::openBrowserStorage(
    std::string& whyNot) {
#ifdef __EMSCRIPTEN__
  const int probe = soak_storage_probe();
  if (probe == 0) return std::make_unique<BrowserStorage>();
  whyNot = takeKept();
  // Storage that reads but refuses writes still gives back the saved progress.
  if (probe == 2) return std::make_unique<BrowserStorage>();
#else
  whyNot = "local storage exists only in a browser";
#endif
  return nullptr;
}

LocalStorageBackend::LocalStorageBackend(std::unique_ptr<Storage> storage, std::string key)
    : storage_(std::move(storage)), key_(std::move(key)) {
  if (!storage_) throw StoreError("local storage backend: no storage given");
}

StoreCopy LocalStorageBackend::read(const std::string& key) {
  StoreCopy copy;
  copy.name = key;
  try {
    if (std::optional<std::string> item = storage_->getItem(key)) {
      copy.state = StoreCopy::State::Read;
      copy.bytes = std::move(*item);
    }
  } catch (const StoreError& e) {
    copy.state = StoreCopy::State::Unreadable;
    copy.detail = e.what();
  }
  return copy;
}

std::vector<StoreCopy> LocalStorageBackend::load() {
  damaged_[0] = damaged_[1] = keptAside_[0] = keptAside_[1] = false;
  std::vector<StoreCopy> copies;
  copies.push_back(read(key_));
  copies.push_back(read(backupKey()));
  return copies;
}

void LocalStorageBackend::markDamaged(std::size_t index) {
  if (index < 2) damaged_[index] = true;
}

void LocalStorageBackend::keepDamagedAside() {
  const std::string keys[2] = {key_, backupKey()};
  for (std::size_t i = 0; i < 2; ++i) {
    if (!damaged_[i] || keptAside_[i]) continue;
    keptAside_[i] = true;  // tried once: a full storage will not have room later either
    try {
      if (std::optional<std::string> item = storage_->getItem(keys[i]))
        storage_->setItem(keys[i] + ".damaged", *item);
    } catch (const StoreError&) {
      // No room for the copy: the damaged item only waits for the new save to replace it.
    }
  }
}

void LocalStorageBackend::save(const std::string& bytes) {
  keepDamagedAside();
  // The newest copy becomes the backup first: when the browser then refuses the
  // new bytes, both items hold the last good save and nothing is lost. A damaged
  // newest copy never becomes the backup, which stays the last good save.
  if (!damaged_[0]) {
    std::optional<std::string> previous;
    try {
      previous = storage_->getItem(key_);
    } catch (const StoreError&) {
      // An unreadable newest copy is not worth keeping as the backup.
    }
    if (previous) storage_->setItem(backupKey(), *previous);
  }
  storage_->setItem(key_, bytes);
  damaged_[0] = false;
  keptAside_[0] = false;
}

}  // namespace soak
