/*
 * Converts outfit identifiers to a category and index and back, and reads stored choices with a
 * fallback for bad data. storedSelectionIndex chains the helpers: selectionKey finds the key,
 * splitItemName parses the value and usableItemIndex bounds it, with item 0 as the fallback. No
 * state is kept here; callers pass in the store.
 */
#include "customisation/OutfitCatalogue.h"

#include <algorithm>
#include <limits>

#include "flow/ProgressKeys.h"
#include "platform/store/ArrayPrefs.h"
#include "platform/store/KeyValueStore.h"

namespace soak {

ItemName splitItemName(std::string_view name) {
  ItemName out;
  for (char c : name) {
    // Digits are collected wherever they stand, so "A1B2" becomes category "AB" with index 12.
    if (c >= '0' && c <= '9')
      out.digits.push_back(c);
    else
      out.category.push_back(c);
  }
  if (out.digits.empty()) return out;
  long long value = 0;
  for (char c : out.digits) {
    value = value * 10 + (c - '0');
    // Tested after each digit, so value is within int range before the next multiplication and the
    // long long cannot overflow.
    if (value > std::numeric_limits<int>::max()) return out;  // too large: no index
  }
  out.index = static_cast<int>(value);
  out.hasIndex = true;
  return out;
}

std::string itemName(std::string_view category, int index) {
  return std::string(category) + std::to_string(index);
}

bool isOutfitCategory(std::string_view category) {
  return std::find(kOutfitCategories.begin(), kOutfitCategories.end(), category) !=
         kOutfitCategories.end();
}

std::string_view selectionKey(std::string_view category) {
  if (category == "Hat") return keys::SelectedHat;
  if (category == "Swimsuit") return keys::SelectedSwimsuit;
  if (category == "Glasses") return keys::SelectedGlasses;
  if (category == "Skin") return keys::SelectedSkin;
  return {};
}

int usableItemIndex(int index, int count) {
  return index >= 0 && index < count ? index : 0;
}

int storedSelectionIndex(const KeyValueStore& store, std::string_view category, int count) {
  const std::string_view key = selectionKey(category);
  if (key.empty()) return 0;
  const ItemName item = splitItemName(store.getString(key));
  // The category must match as well: "Hat3" stored under the skin key gives 0, not 3.
  if (!item.hasIndex || item.category != category) return 0;
  // With a count of 3, "Hat5" gives 0; with a negative count it gives 5, and the caller has to
  // bound it.
  if (count >= 0) return usableItemIndex(item.index, count);
  return item.index;
}

std::string storedGender(const KeyValueStore& store) {
  return store.getString(keys::Gender) == kFemale ? std::string(kFemale) : std::string(kMale);
}

std::vector<std::string> loadOwnedItems(const KeyValueStore& store) {
  return ArrayPrefs::getStringArray(store, keys::OwnedItems);
}

bool saveOwnedItems(KeyValueStore& store, const std::vector<std::string>& owned) {
  if (!ArrayPrefs::setStringArray(store, keys::OwnedItems, owned)) return false;
  store.save();
  return true;
}

}  // namespace soak
