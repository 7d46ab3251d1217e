/*
 * Turns a building type into its name and a stored house level into an island index, and registers
 * the four level-end and island components.
 */
#include "island/IslandTypes.h"

#include "island/ConstructionController.h"
#include "island/LevelEndJoystickController.h"
#include "island/LevelEndPassengerController.h"
#include "island/LevelEndPimpController.h"

namespace soak {

namespace {
// Indexed by the enum's value, so the order here must match ConstructionType.
constexpr std::array<std::string_view, kConstructionTypes> kNames = {
    "House", "Pool",   "Barbeque", "Bar",         "Sunbed",     "VolleyballCourt", "Tramboline",
    "Disco", "Cinema", "Hottub",   "TennisCourt", "GolfCourse", "Heliport"};
}  // namespace

std::string_view constructionTypeName(ConstructionType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < kConstructionTypes ? kNames[static_cast<std::size_t>(i)] : "Unknown";
}

int usableHouseLevel(int stored) {
  return stored < 1 ? 1 : stored;
}

int islandIndexOf(int houseLevel, int islandCount) {
  if (islandCount <= 0) return 0;
  // With five islands, level 5 gives 4, level 6 wraps to 0 and level 7 gives 1.
  return (usableHouseLevel(houseLevel) - 1) % islandCount;
}

void registerIslandTypes(TypeRegistry& types) {
  types.add<LevelEndPimpController>();
  types.add<LevelEndPassengerController>();
  types.add<LevelEndJoystickController>();
  types.add<ConstructionController>();
}

}  // namespace soak
