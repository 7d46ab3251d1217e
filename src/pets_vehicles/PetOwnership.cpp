/*
 * Reads and writes the pets' ownership list and names directly in the store, without caching, and
 * turns a pet identifier into an index.
 */
#include "pets_vehicles/PetOwnership.h"

#include "flow/ProgressKeys.h"
#include "platform/store/ArrayPrefs.h"
#include "platform/store/KeyValueStore.h"

namespace soak {

std::vector<std::string> loadPetOwnedItems(const KeyValueStore& store) {
  return ArrayPrefs::getStringArray(store, keys::OwnedItems);
}

bool savePetOwnedItems(KeyValueStore& store, const std::vector<std::string>& owned) {
  if (!ArrayPrefs::setStringArray(store, keys::OwnedItems, owned)) return false;
  store.save();
  return true;
}

int petIndexOf(std::string_view petId) {
  // The length test comes first so that index 3 exists; "Pet" and "Pet12" both give -1.
  if (petId.size() != 4 || petId.substr(0, 3) != "Pet") return -1;
  const char d = petId[3];
  return d >= '0' && d <= '9' ? d - '0' : -1;
}

std::string petNameToShow(const KeyValueStore& store, std::string_view petId) {
  // "Pet3" is looked up under "Pet3Name"; a name stored as empty reads like a missing one.
  std::string name = store.getString(std::string(petId) + "Name");
  return name.empty() ? std::string("Your Pet") : name;
}

}  // namespace soak
