#pragma once
// The pets' reading and writing of "OwnedItems", the list the pets share with the
// outfits: every entry is kept as stored, so that writing it back loses nothing.

#include <string>
#include <string_view>
#include <vector>

namespace soak {

class KeyValueStore;

/// The stored "OwnedItems" as they are.
std::vector<std::string> loadPetOwnedItems(const KeyValueStore& store);
/// Stores `owned` as "OwnedItems" and saves; false (nothing stored) when the store
/// refuses an entry.
bool savePetOwnedItems(KeyValueStore& store, const std::vector<std::string>& owned);
/// The pet's index: the digit after "Pet" ("Pet3" is 3), or -1 for another identifier.
int petIndexOf(std::string_view petId);
/// The stored name of a pet, or "Your Pet" when it has none.
std::string petNameToShow(const KeyValueStore& store, std::string_view petId);

}  // namespace soak
