#pragma once
// The interface components as scene files and the headless driver see them.

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Format.h"
#include "platform/core/Reflection.h"
#include "platform/ui/UiEvent.h"

namespace soak {

/// Adds every interface component to `types`. Values a setter refuses (a
/// negative character limit, a radius of 0) come back as a failed status with its words.
void registerUiTypes(TypeRegistry& types);

namespace detail {
/// `value` when it is one of the `count` values of its enum; otherwise throws
/// std::invalid_argument naming them (`names`), since enums arrive as plain numbers.
template <class E>
E namedUiEnum(E value, int count, const char* names) {
  const int i = static_cast<int>(value);
  if (i < 0 || i >= count)
    format::throwInvalidArgument(
        {"expected 0..", std::to_string(count - 1), " (", names, "), got ", std::to_string(i)});
  return value;
}

/// Registers the named bindings of a control's event as a list of bindings.
template <class C, class... A>
void bindingList(TypeBuilder<C>& t, std::string name, UiEvent<A...> C::*event) {
  t.template property<std::vector<EventBinding>>(
      std::move(name), [event](const C& c) { return (c.*event).bindings(); },
      [event](C& c, const std::vector<EventBinding>& list) { (c.*event).bindings() = list; });
}
}  // namespace detail

}  // namespace soak
