/*
 * Registers Animator so that it can be reached by name.
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/Animator.h"

namespace soak {

void registerAnimTypes(TypeRegistry& types) {
  types.add<Animator>();
}

}  // namespace soak
