#include "platform/core/Object.h"

namespace soak::detail {

CopyRecorder*& activeCopyRecorder() {
  // The game runs on one thread; thread-local storage would also keep the browser build
  // from using bulk memory without threads.
  static CopyRecorder* recorder = nullptr;
  return recorder;
}

}  // namespace soak::detail
