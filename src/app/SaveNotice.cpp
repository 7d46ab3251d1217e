/*
 * Latches the notice: a refusal or a failed save makes it due, and given_ then holds it back for
 * good.
 */
#include "app/SaveNotice.h"

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

namespace soak {

void SaveNotice::refusedFromTheStart(const std::string& why) {
  if (!refused_) log::write("progress store: progress cannot be saved here (" + why + ")");
  refused_ = true;
}

bool SaveNotice::due(const KeyValueStore& store) {
  if (given_ || (!refused_ && store.failedSaves() == 0)) return false;
  given_ = true;
  return true;
}

}  // namespace soak
