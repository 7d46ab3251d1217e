// The progress file: any bytes decode to entries or to a reason; decoded entries
// write back to the same entries; a store opened on the bytes, repaired and read
// as the game reads it never fails.
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "flow/ProgressKeys.h"
#include "flow/StoredProgress.h"
#include "platform/core/Log.h"
#include "platform/store/ArrayPrefs.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStoreBackend.h"
#include "platform/store/StoreFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace soak;
  using fuzz::require;
  const std::string text(reinterpret_cast<const char*>(data), size);

  std::string error;
  if (const auto entries = StoreFormat::decode(text, error)) {
    const std::string written = StoreFormat::encode(*entries);
    std::string again;
    const auto reread = StoreFormat::decode(written, again);
    require(reread.has_value(), "what the store writes it reads");
    // Floats are compared through their text, so that a NaN equals itself.
    require(StoreFormat::encode(*reread) == written, "a round trip keeps every entry");
  } else {
    require(!error.empty(), "a refusal says why");
  }

  KeyValueStore store(std::make_unique<MemoryStoreBackend>(text));
  StoredProgress::repairKinds(store, "Gems");
  require(StoredProgress::level(store) >= 1, "the level is at least 1");
  const int capacity = StoredProgress::startCapacityLevel(store);
  require(capacity >= 1 && capacity <= StoredProgress::kMaxStartCapacityLevel, "capacity level");
  require(StoredProgress::gems(store, "Gems") >= 0, "gems");
  for (const auto& [key, value] : store.entries()) {
    store.getInt(key);
    store.getFloat(key);
    ArrayPrefs::getIntArray(store, key);
    ArrayPrefs::getBoolArray(store, key);
    ArrayPrefs::getStringArray(store, key);
  }
  store.save();
  log::drain();
  return 0;
}
