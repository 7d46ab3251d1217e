/*
 * Registers the five component types for outfits, naming and the signboard with the registry it is
 * given, one add call per type, so a further component needs its own line.
 */
#include "customisation/CustomisationTypes.h"

#include "customisation/AllCharacterController.h"
#include "customisation/CustomizationController.h"
#include "customisation/CustomizationPanelController.h"
#include "customisation/NameCharPanel.h"
#include "customisation/SignboardController.h"

namespace soak {

void registerCustomisationTypes(TypeRegistry& types) {
  types.add<CustomizationPanelController>();
  types.add<CustomizationController>();
  types.add<AllCharacterController>();
  types.add<NameCharPanel>();
  types.add<SignboardController>();
}

}  // namespace soak
