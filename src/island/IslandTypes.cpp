#include "island/IslandTypes.h"

#include "island/ConstructionController.h"
#include "island/LevelEndPimpController.h"

namespace soak {

void registerIslandTypes(TypeRegistry& types) {
  types.add<LevelEndPimpController>();
  types.add<ConstructionController>();
}

}  // namespace soak
