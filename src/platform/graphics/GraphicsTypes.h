#pragma once
// The graphics components as scene files and the headless driver see them.

#include <stdexcept>
#include <string>

#include "platform/core/Format.h"
#include "platform/core/Reflection.h"

namespace soak {

/// Adds every graphics component to `types`. Values a setter refuses (a field of
/// view of 0, an empty shader name) come back as a failed status with its words.
void registerGraphicsTypes(TypeRegistry& types);

namespace detail {
/// `value` when it is one of the `count` values of its enum; otherwise throws
/// std::invalid_argument naming them (`names`), since enums arrive as plain numbers.
template <class E>
E namedGraphicsEnum(E value, int count, const char* names) {
  const int i = static_cast<int>(value);
  if (i < 0 || i >= count)
    format::throwInvalidArgument(
        {"expected 0..", std::to_string(count - 1), " (", names, "), got ", std::to_string(i)});
  return value;
}
}  // namespace detail

}  // namespace soak
