#!/usr/bin/env bash
# Builds the game in the release preset and starts it.
# Arguments after the script's name go to the game.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target soakaway
exec build/release/src/app/soakaway play "$@"
