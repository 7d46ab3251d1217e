#include "app/App.h"

namespace soak {

void registerAllTypes(TypeRegistry& types) {
  (void)types;  // engine and game component types are added here as they gain reflection
}

}  // namespace soak
