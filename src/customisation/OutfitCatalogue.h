#pragma once
// How outfit items are named and stored. An item identifier is a category word
// followed by a decimal index ("Hat0", "Swimsuit1"); the index is the item's
// position in the category's mesh lists and button row. The owned identifiers
// live in the stored string array "OwnedItems", which the pet screen shares,
// and the worn item of each category in "Selected" + the category word.
//
// A damaged save must not hurt play: a stored identifier of another category,
// without digits, with a number too large for an int, or past the items the
// scene has reads as the category's default item, index 0.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace soak {

class KeyValueStore;

/// The outfit categories, in the order the screen sets up its rows.
inline constexpr std::array<std::string_view, 4> kOutfitCategories = {"Hat", "Swimsuit", "Glasses",
                                                                      "Skin"};
/// The genders a character can have.
inline constexpr std::string_view kMale = "Male";
inline constexpr std::string_view kFemale = "Female";

/// An identifier split into its category part and its number part.
struct ItemName {
  std::string category;   ///< every character that is not a digit, in order
  std::string digits;     ///< every digit, in order
  int index = 0;          ///< the digits as a decimal int; 0 when there are none or too many
  bool hasIndex = false;  ///< the digits were there and fit an int
};

/// Splits an identifier: digits go, in order, to the number part, everything else to the
/// category part ("Hat12" is "Hat" and 12).
ItemName splitItemName(std::string_view name);

/// The identifier of item `index` of `category` ("Hat" and 3 give "Hat3").
std::string itemName(std::string_view category, int index);

/// Whether `category` is one of the four outfit categories.
bool isOutfitCategory(std::string_view category);

/// The stored key of a category's worn item ("SelectedHat"); empty for an unknown category.
std::string_view selectionKey(std::string_view category);

/// The index of the item worn in `category` as stored, read safely: an identifier of another
/// category or without a readable number gives 0, and so does an index at or past `count`
/// when a count is known (count < 0: no count).
int storedSelectionIndex(const KeyValueStore& store, std::string_view category, int count = -1);

/// `index` when it names one of `count` items, else the default item 0.
int usableItemIndex(int index, int count);

/// The stored "Gender" as a gender: anything but "Female" counts as "Male".
std::string storedGender(const KeyValueStore& store);

/// The stored "OwnedItems", every entry kept (pets and unknown identifiers included, so
/// that saving the list back loses nothing).
std::vector<std::string> loadOwnedItems(const KeyValueStore& store);

/// Stores `owned` as "OwnedItems" and saves the store; false (nothing stored) when the
/// array helper refuses an entry.
bool saveOwnedItems(KeyValueStore& store, const std::vector<std::string>& owned);

}  // namespace soak
