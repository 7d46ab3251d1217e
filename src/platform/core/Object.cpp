/*
 * Keeps one recorder pointer per thread, returned by reference for installing.
 */
#include "platform/core/Object.h"

namespace soak::detail {

CopyRecorder*& activeCopyRecorder() {
  static thread_local CopyRecorder* recorder = nullptr;
  return recorder;
}

}  // namespace soak::detail
