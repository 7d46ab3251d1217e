#pragma once
// Registration of the menu and result screens' component types.

namespace soak {

class TypeRegistry;

/// Adds every component of the screens to `types`.
void registerScreensTypes(TypeRegistry& types);

}  // namespace soak
