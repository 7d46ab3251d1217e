#include "runner/RunnerTypes.h"

#include "runner/TubController.h"

namespace soak {

void registerRunnerTypes(TypeRegistry& types) {
  types.add<TubController>();
}

}  // namespace soak
