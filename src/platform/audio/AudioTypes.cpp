/*
 * Registers the sound player type, making its reflected members reachable by name.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioSource.h"

namespace soak {

void registerAudioTypes(TypeRegistry& types) {
  types.add<AudioSource>();
}

}  // namespace soak
