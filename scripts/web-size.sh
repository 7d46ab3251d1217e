#!/usr/bin/env bash
# Builds the players' page of the web preset and prints where its bytes go: the
# files as a server sends them (gzip), the wasm's sections, and its code by
# library and by folder of the game, with the largest functions. Run it after a
# change to see what the change adds.
#
#   bash scripts/web-size.sh [--no-build] [--top N] [BUILD_DIR]
#     --no-build  report on what was built last
#     --top N     how many of the largest functions to list (25)
#     BUILD_DIR   the web build folder (build/web)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build=1
top=25
dir=build/web
while (($#)); do
  case "$1" in
    --no-build) build=0 ;;
    --top)
      if [[ $# -lt 2 || ! "$2" =~ ^[0-9]+$ ]]; then
        echo "web-size: --top needs a number" >&2
        exit 2
      fi
      top="$2"
      shift
      ;;
    -h | --help)
      sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    -*)
      echo "web-size: unknown option '$1' (try --help)" >&2
      exit 2
      ;;
    *) dir="$1" ;;
  esac
  shift
done

if ((build)); then
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  unset EM_CACHE
  if [[ "$dir" == build/web ]]; then
    cmake --preset web -DSOAK_WEB_LTO=ON >/dev/null  # the players' page
  elif [[ ! -f "$dir/CMakeCache.txt" ]]; then
    cmake --preset web -B "$dir" -DSOAK_WEB_LTO=ON >/dev/null
  fi
  cmake --build "$dir" -j "$(nproc)" --target soakaway_web
fi
exec python3 scripts/web-size.py --top "$top" "$dir"
