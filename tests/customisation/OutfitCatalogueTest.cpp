/*
 * Runs the catalogue's free functions over tables of good and damaged input: splitting and joining
 * item identifiers, reading the stored hat and gender, and saving and loading the owned list.
 * Selections are stored as identifiers, so the splitting rules also decide which stored values are
 * accepted. The tables that need a store build a new one for each case, so no case sees another's
 * value.
 */
#include <gtest/gtest.h>

#include "customisation/OutfitCatalogue.h"
#include "flow/ProgressKeys.h"
#include "platform/store/KeyValueStore.h"

namespace soak {
namespace {

TEST(OutfitCatalogue, SplitsAnIdentifierIntoItsCategoryAndItsNumber) {
  struct Case {
    const char* name;
    const char* category;
    int index;
    bool hasIndex;
  };
  // In "H1a2t" the letters H, a, t form the category and the digits 1, 2 form 12. An index of 0 is
  // ambiguous by itself: "Skin0" and "Hat" both give 0, and only hasIndex tells them apart.
  const Case cases[] = {
      {"Hat12", "Hat", 12, true},
      {"Skin0", "Skin", 0, true},
      {"Swimsuit1", "Swimsuit", 1, true},
      {"Pet3", "Pet", 3, true},
      {"H1a2t", "Hat", 12, true},  // digits anywhere go to the number, in order
      {"Glasses007", "Glasses", 7, true},
      {"Hat", "Hat", 0, false},  // damaged: no number
      {"", "", 0, false},
      {"Hat99999999999", "Hat", 0, false},  // too large for an int
  };
  for (const Case& c : cases) {
    const ItemName item = splitItemName(c.name);
    EXPECT_EQ(item.category, c.category) << c.name;
    EXPECT_EQ(item.index, c.index) << c.name;
    EXPECT_EQ(item.hasIndex, c.hasIndex) << c.name;
  }
  EXPECT_EQ(itemName("Hat", 3), "Hat3");
}

TEST(OutfitCatalogue, AStoredSelectionOutsideTheCatalogueReadsAsTheDefaultItem) {
  struct Case {
    const char* stored;  // null: missing
    int count;
    int index;
  };
  // A count of -1 sets no upper limit. With a count of 4 the valid numbers are 0 to 3, so "Hat3"
  // is kept and "Hat4" falls back to 0.
  const Case cases[] = {
      {"Hat3", -1, 3}, {"Hat3", 4, 3}, {"Hat4", 4, 0},  {"Hat99", 6, 0},
      {"Skin2", 6, 0},  // another category's item
      {"Hat", 6, 0},   {"", 6, 0},     {nullptr, 6, 0}, {"Hat99999999999", -1, 0},
  };
  for (const Case& c : cases) {
    KeyValueStore store;
    if (c.stored) store.setString(keys::SelectedHat, c.stored);
    EXPECT_EQ(storedSelectionIndex(store, "Hat", c.count), c.index)
        << (c.stored ? c.stored : "(missing)") << " of " << c.count;
  }
  KeyValueStore store;
  store.setInt(keys::SelectedHat, 2);  // a number where a string belongs
  EXPECT_EQ(storedSelectionIndex(store, "Hat", 6), 0);
}

TEST(OutfitCatalogue, TheGenderIsMaleUnlessStoredAsFemale) {
  // The match is exact and case-sensitive, so "female" reads as male.
  for (auto [stored, gender] : {std::pair{"Female", "Female"},
                                {"Male", "Male"},
                                {"", "Male"},
                                {"female", "Male"},
                                {"Robot", "Male"}}) {
    KeyValueStore store;
    store.setString(keys::Gender, stored);
    EXPECT_EQ(storedGender(store), gender) << stored;
  }
}

TEST(OutfitCatalogue, TheOwnedListKeepsEveryEntryThroughASaveAndALoad) {
  KeyValueStore store;
  // The list is not checked against the catalogue: "Hat" without a number and the unknown
  // "Bogus77" must come back too, in the same order.
  const std::vector<std::string> owned{"Hat0", "Pet2", "Hat", "Bogus77", "Skin0"};
  ASSERT_TRUE(saveOwnedItems(store, owned));
  EXPECT_EQ(loadOwnedItems(store), owned);
  // An unreadable stored list reads as nothing owned.
  store.setString(keys::OwnedItems, "garbage");
  EXPECT_TRUE(loadOwnedItems(store).empty());
}

}  // namespace
}  // namespace soak
