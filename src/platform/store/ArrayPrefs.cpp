/*
 * Packs bools and arrays into single values of a key-value store and unpacks them again. Int and
 * bool arrays become a type byte and element bytes, all in Base64; their readers go through
 * storedBytes, which checks the kind of value and the type byte, and then check the size
 * themselves. String arrays encode only the type byte and the lengths, and the text follows as it
 * is. An array reader checks the whole layout before it builds a result, so a malformed value
 * never yields part of an array.
 */
#include "platform/store/ArrayPrefs.h"

#include "platform/core/Log.h"
#include "platform/store/Base64.h"

namespace soak {
namespace {

// Lowest byte first, whatever the machine's own byte order: 258 becomes 2, 1, 0, 0.
void putUint32(std::string& bytes, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(v >> shift & 0xFF);
}

// The caller must make sure that four bytes exist from `at` on. The step through unsigned char
// keeps bytes of 128 and above from being sign-extended into the higher bits.
std::uint32_t readUint32(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t k = 0; k < 4; ++k)
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + k])) << (8 * k);
  return v;
}

// The decoded bytes of a stored array whose type byte is `type`, or nothing.
std::optional<std::string> storedBytes(const KeyValueStore& store, std::string_view key,
                                       std::uint8_t type) {
  if (store.typeOf(key) != StoreValueType::String) return std::nullopt;
  auto bytes = Base64::decode(store.getString(key));
  if (!bytes || bytes->empty() || static_cast<unsigned char>((*bytes)[0]) != type)
    return std::nullopt;
  return bytes;
}

// `get` returns a pointer to entry i, or null for a missing one. The store is written only after
// every entry has passed, so a refused array leaves the key untouched.
template <class Get>
bool storeStrings(KeyValueStore& store, std::string_view key, std::size_t count, Get get) {
  std::string header(1, static_cast<char>(ArrayPrefs::kStringArray));
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string* s = get(i);
    if (!s) {
      log::write("Can't save null entries in the string array when setting " + std::string(key));
      return false;
    }
    if (s->size() > ArrayPrefs::kMaxStringLength) {
      log::write("Strings cannot be longer than 255 characters when setting " + std::string(key));
      return false;
    }
    // The length must fit this one byte, which is why longer strings are refused above.
    header += static_cast<char>(s->size());
    text += *s;
  }
  // "|" is not a Base64 character, so the first one always ends the lengths.
  store.setString(key, Base64::encode(header) + "|" + text);
  return true;
}

}  // namespace

void ArrayPrefs::setBool(KeyValueStore& store, std::string_view key, bool value) {
  store.setInt(key, value ? 1 : 0);
}

bool ArrayPrefs::getBool(const KeyValueStore& store, std::string_view key, bool def) {
  // The default covers only a key that holds no int; a stored int other than 1, such as 2, reads
  // as false.
  if (store.typeOf(key) != StoreValueType::Int) return def;
  return store.getInt(key) == 1;
}

void ArrayPrefs::setIntArray(KeyValueStore& store, std::string_view key,
                             const std::vector<std::int32_t>& values) {
  std::string bytes(1, static_cast<char>(kIntArray));
  bytes.reserve(1 + 4 * values.size());
  for (const std::int32_t v : values) putUint32(bytes, static_cast<std::uint32_t>(v));
  store.setString(key, Base64::encode(bytes));
}

std::vector<std::int32_t> ArrayPrefs::getIntArray(const KeyValueStore& store,
                                                  std::string_view key) {
  const auto bytes = storedBytes(store, key, kIntArray);
  // storedBytes never returns an empty string, so size() - 1 cannot wrap. Nine bytes give (9 - 1)
  // / 4 = 2 ints; a remainder means the value is not an int array.
  if (!bytes || (bytes->size() - 1) % 4 != 0) return {};
  std::vector<std::int32_t> values((bytes->size() - 1) / 4);
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = static_cast<std::int32_t>(readUint32(*bytes, 1 + 4 * i));
  return values;
}

void ArrayPrefs::setBoolArray(KeyValueStore& store, std::string_view key,
                              const std::vector<bool>& values) {
  std::string bytes(1, static_cast<char>(kBoolArray));
  putUint32(bytes, static_cast<std::uint32_t>(values.size()));
  // Rounds up to whole bytes and fills them with zeros, since the loop sets only the true bits.
  // Ten bools take (10 + 7) / 8 = 2 bytes after the 5 of type and count, and element 9 is bit 1 of
  // the second.
  bytes.resize(5 + (values.size() + 7) / 8, '\0');
  for (std::size_t i = 0; i < values.size(); ++i)
    if (values[i]) bytes[5 + i / 8] = static_cast<char>(bytes[5 + i / 8] | (1 << (i % 8)));
  store.setString(key, Base64::encode(bytes));
}

std::vector<bool> ArrayPrefs::getBoolArray(const KeyValueStore& store, std::string_view key) {
  const auto bytes = storedBytes(store, key, kBoolArray);
  if (!bytes || bytes->size() < 5) return {};
  // Counted in 64 bits: a stored count near 2^32 must not wrap where sizes are 32-bit.
  const std::uint64_t count = readUint32(*bytes, 1);
  // Checked before the vector is made, so a false count cannot ask for a huge allocation or read
  // past the bytes.
  if (bytes->size() - 5 != (count + 7) / 8) return {};
  std::vector<bool> values(static_cast<std::size_t>(count));  // fits: the size matched
  for (std::size_t i = 0; i < count; ++i)
    values[i] = (static_cast<unsigned char>((*bytes)[5 + i / 8]) >> (i % 8) & 1) != 0;
  return values;
}

bool ArrayPrefs::setStringArray(KeyValueStore& store, std::string_view key,
                                const std::vector<std::string>& values) {
  return storeStrings(store, key, values.size(), [&](std::size_t i) { return &values[i]; });
}

bool ArrayPrefs::setStringArray(KeyValueStore& store, std::string_view key,
                                std::span<const std::optional<std::string>> values) {
  return storeStrings(store, key, values.size(), [&](std::size_t i) -> const std::string* {
    return values[i] ? &*values[i] : nullptr;
  });
}

std::vector<std::string> ArrayPrefs::getStringArray(const KeyValueStore& store,
                                                    std::string_view key) {
  if (store.typeOf(key) != StoreValueType::String) return {};
  const std::string value = store.getString(key);
  const std::size_t bar = value.find('|');
  if (bar == std::string::npos) return {};
  const auto header = Base64::decode(std::string_view(value).substr(0, bar));
  if (!header || header->empty() || static_cast<unsigned char>((*header)[0]) != kStringArray)
    return {};
  const std::string_view text = std::string_view(value).substr(bar + 1);
  // The lengths must add up to exactly the text, which keeps the cuts below in range. Lengths 2, 0
  // and 3 need five bytes of text and cut it at 0, 2 and 2. An empty array has no lengths and no
  // text.
  std::size_t total = 0;
  for (std::size_t i = 1; i < header->size(); ++i)
    total += static_cast<unsigned char>((*header)[i]);
  if (total != text.size()) return {};
  std::vector<std::string> values;
  values.reserve(header->size() - 1);
  std::size_t at = 0;
  for (std::size_t i = 1; i < header->size(); ++i) {
    const std::size_t length = static_cast<unsigned char>((*header)[i]);
    values.emplace_back(text.substr(at, length));
    at += length;
  }
  return values;
}

}  // namespace soak
