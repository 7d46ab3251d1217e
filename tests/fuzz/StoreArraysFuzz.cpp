// Packed values of the store: any stored text reads as an array or as none, and
// every array written reads back as itself.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/core/Log.h"
#include "platform/store/ArrayPrefs.h"
#include "platform/store/Base64.h"
#include "platform/store/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace soak;
  using fuzz::require;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  KeyValueStore store;

  // The bytes as a stored value, as a damaged save would hold them.
  store.setString("k", bytes);
  ArrayPrefs::getIntArray(store, "k");
  ArrayPrefs::getBoolArray(store, "k");
  ArrayPrefs::getStringArray(store, "k");
  if (const auto decoded = Base64::decode(bytes))
    require(Base64::decode(Base64::encode(*decoded)) == decoded, "Base64 round trip");
  require(Base64::decode(Base64::encode(bytes)) == bytes, "Base64 keeps every byte");

  // The bytes as the elements of each kind of array.
  std::vector<std::int32_t> ints;
  for (std::size_t i = 0; i + 4 <= size; i += 4)
    ints.push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(data[i]) |
                                             static_cast<std::uint32_t>(data[i + 1]) << 8 |
                                             static_cast<std::uint32_t>(data[i + 2]) << 16 |
                                             static_cast<std::uint32_t>(data[i + 3]) << 24));
  ArrayPrefs::setIntArray(store, "ints", ints);
  require(ArrayPrefs::getIntArray(store, "ints") == ints, "int array round trip");

  std::vector<bool> bools;
  for (std::size_t i = 0; i < size; ++i) bools.push_back((data[i] & 1) != 0);
  ArrayPrefs::setBoolArray(store, "bools", bools);
  require(ArrayPrefs::getBoolArray(store, "bools") == bools, "bool array round trip");

  std::vector<std::string> strings(1);
  for (char c : bytes) {
    if (c == '\n')
      strings.emplace_back();
    else
      strings.back() += c;
  }
  bool fits = true;
  for (const auto& s : strings) fits &= s.size() <= ArrayPrefs::kMaxStringLength;
  require(ArrayPrefs::setStringArray(store, "strings", strings) == fits, "long strings refused");
  if (fits) require(ArrayPrefs::getStringArray(store, "strings") == strings, "string round trip");
  log::drain();
  return 0;
}
