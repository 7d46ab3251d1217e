#pragma once
// The building types of the island, the house level's island, and the
// registration of the components of the level-end walk and the island.

#include <array>
#include <string_view>

#include "platform/core/Reflection.h"

namespace soak {

/// The building types; each indexes the island's need and fill arrays. The names
/// are shown to the player upper-cased and sent in analytics letter for letter.
enum class ConstructionType : int {
  House = 0,
  Pool = 1,
  Barbeque = 2,
  Bar = 3,
  Sunbed = 4,
  VolleyballCourt = 5,
  Tramboline = 6,
  Disco = 7,
  Cinema = 8,
  Hottub = 9,
  TennisCourt = 10,
  GolfCourse = 11,
  Heliport = 12,
};

/// Number of building types (the length of the island arrays).
inline constexpr int kConstructionTypes = 13;
/// Number of need tables ("Level1ConstructionsNeed" to "Level5ConstructionsNeed").
inline constexpr int kNeedTables = 5;

/// The type's name ("VolleyballCourt"), or "Unknown" outside the table.
std::string_view constructionTypeName(ConstructionType type);

/// The stored house level as the island uses it: a damaged or hand-edited value
/// below 1 counts as 1, so that no need table or island outside the cycle is picked.
int usableHouseLevel(int stored);

/// The island of a house level: (level - 1) modulo the island count, the level
/// read as usableHouseLevel; 0 when there are no islands.
int islandIndexOf(int houseLevel, int islandCount);

/// Adds every component of the island to `types`.
void registerIslandTypes(TypeRegistry& types);

}  // namespace soak
