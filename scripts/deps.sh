#!/usr/bin/env bash
# Installs, by Debian package name, everything the build, the tests and the game need.
# Quick when everything is already there: it then neither updates nor installs.
set -euo pipefail

packages=(
  # native build
  cmake ninja-build g++ clang-format
  # tests and benchmarks (googletest: the sources the web build compiles; python3: the level tool)
  libgtest-dev googletest libbenchmark-dev python3
  # fuzz targets: clang with libFuzzer and its sanitizer runtimes
  clang libclang-rt-dev
  # header-only libraries
  libglm-dev nlohmann-json3-dev libstb-dev
  # web build: compiler, its optimiser's parser, and node to run the tests
  emscripten node-acorn nodejs
  # the page's script minified, and its files gzipped once at build time, smaller than a server would
  esbuild zopfli
  # desktop front end: window, sound, a virtual screen for tests, the font
  libglfw3-dev libopenal-dev libgles-dev libgl1-mesa-dri libglx-mesa0 xvfb xauth fonts-dejavu-core
  # the browser test: headless Chromium (driven by playwright-core from npm)
  chromium
)

missing=()
for p in "${packages[@]}"; do
  if [[ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)" != installed ]]; then
    missing+=("$p")
  fi
done

# npm comes with some builds of nodejs and is a package of its own in Debian's.
if ! command -v npm >/dev/null; then
  missing+=(npm)
fi

if ((${#missing[@]} == 0)); then
  echo "deps: all ${#packages[@]} packages are installed"
  exit 0
fi

echo "deps: installing ${missing[*]}"
sudo=()
if ((EUID != 0)); then
  if command -v sudo >/dev/null; then
    sudo=(sudo)
  else
    echo "deps: not root and no sudo; as root run: apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
echo "deps: apt-get update"
"${sudo[@]}" apt-get update -q
echo "deps: apt-get install -y --no-install-recommends ${missing[*]}"
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "deps: done"
