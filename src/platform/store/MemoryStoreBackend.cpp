/*
 * Hands back the bytes saved last as a single copy, missing until something is stored; a refused
 * save leaves bytes and count unchanged.
 */
#include "platform/store/MemoryStoreBackend.h"

namespace soak {

std::vector<StoreCopy> MemoryStoreBackend::load() {
  StoreCopy copy;
  copy.name = "memory";
  if (contents_) {
    copy.state = StoreCopy::State::Read;
    copy.bytes = *contents_;
  }
  return {std::move(copy)};
}

void MemoryStoreBackend::save(const std::string& bytes) {
  if (failSaves_) throw StoreError("the memory store refuses saves");
  contents_ = bytes;
  ++saveCount_;
}

}  // namespace soak
