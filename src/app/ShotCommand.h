#pragma once
// `soakaway shot`: starts the game in a scene, optionally runs a driver script,
// steps a few more frames with real drawing into an offscreen picture and
// writes it as a PNG.

#include <string>
#include <vector>

namespace soak {

/// `soakaway shot --scene NAME [--script FILE] --out FILE.png [--size WxH] [--frames N]
/// [--dt SECONDS] [--seed N] [--data DIR] [--content DIR]`. Returns the exit status.
int shotMain(const std::vector<std::string>& args);

}  // namespace soak
