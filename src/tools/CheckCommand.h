#pragma once
// `soakaway check FILE...`: validates scene, level and prefab files.

#include <string>
#include <vector>

namespace soak::tools {

/// Checks each file (named inside the content folder, or by a path into it);
/// prints "ok FILE" or the message; returns 0 when all are good, 1 otherwise.
int checkMain(const std::vector<std::string>& args);

}  // namespace soak::tools
