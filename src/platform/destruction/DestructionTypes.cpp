/*
 * Adds Destructible to the type registry the caller passes in.
 */
#include "platform/destruction/DestructionTypes.h"

#include "platform/destruction/Destructible.h"

namespace soak {

void registerDestructionTypes(TypeRegistry& types) {
  types.add<Destructible>();
}

}  // namespace soak
