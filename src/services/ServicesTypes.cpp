/*
 * Enters four service component types in the caller's registry; a further type needs its own add
 * call here.
 */
#include "services/ServicesTypes.h"

#include "services/AdController.h"
#include "services/CrashlyticsInit.h"
#include "services/RManager.h"
#include "services/RemoteVariables.h"

namespace soak {

void registerServicesTypes(TypeRegistry& types) {
  types.add<RemoteVariables>();
  types.add<AdController>();
  types.add<CrashlyticsInit>();
  types.add<RManager>();
}

}  // namespace soak
