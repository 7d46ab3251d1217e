#pragma once
// `soakaway play`: the game in a window.

#include <string>
#include <vector>

namespace soak {

/// `soakaway play [--data DIR] [--content DIR] [--seed N] [--size WxH]`. Returns the exit status.
int playMain(const std::vector<std::string>& args);

}  // namespace soak
