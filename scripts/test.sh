#!/usr/bin/env bash
# Runs every test: the debug build with address and undefined-behaviour sanitizers,
# the same tests once more in the optimised release build (a test that passes only
# by luck, such as one comparing a freed object's address, shows there), each fuzz
# target for a few seconds on its seeds, then the WebAssembly build with its tests
# under node and the game's page in headless Chromium. Benchmarks are built (so
# that they keep compiling) but not run; scripts/bench.sh runs them.
#
#   bash scripts/test.sh [--native-only] [--werror]
#     --native-only  skip the web build and the browser test
#     --werror       treat compiler warnings as errors
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

web=1
werror=OFF
for arg in "$@"; do
  case "$arg" in
    --native-only) web=0 ;;
    --werror) werror=ON ;;
    -h | --help)
      sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *)
      echo "test: unknown option '$arg' (try --help)" >&2
      exit 2
      ;;
  esac
done

jobs="$(nproc)"
timings=()
stage() {  # stage NAME COMMAND...: runs and times one step
  local name="$1" start="$SECONDS"
  shift
  echo "==> $name: $*"
  if ! "$@"; then
    echo "test: FAILED in step $name" >&2
    exit 1
  fi
  timings+=("$(printf '%-14s %4ds' "$name" "$((SECONDS - start))")")
}

# Builds a preset, keeping its output in build/PRESET/build.log to count warnings.
build() {
  local preset="$1" log="build/$1/build.log" status=0
  # -k 0: build all that builds, so that every broken file shows in one run.
  cmake --build --preset "$preset" -j "$jobs" -- -k 0 2>&1 | tee "$log" || status=$?
  local warnings
  warnings="$(grep -c 'warning:' "$log" || true)"
  if ((warnings > 0)); then
    echo "test: $warnings compiler warning(s) in the $preset build (see $log)"
  fi
  return "$status"
}

# Runs a preset's tests and adds them to the totals (web: one test per program).
passed=0
failed=0
run_tests() {
  local preset="$1" log="build/$1/ctest.log" status=0
  ctest --preset "$preset" -j "$jobs" 2>&1 | tee "$log" || status=$?
  local summary
  summary="$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1 || true)"
  if [[ "$summary" =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
    failed=$((failed + BASH_REMATCH[1]))
    passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
  fi
  return "$status"
}

stage deps bash scripts/deps.sh

# The debug build compiles its tests in batches with precompiled headers (about four
# times faster); the release build below compiles file by file, so that a source that
# misses an include still fails somewhere.
stage dev-configure cmake --preset dev -DCMAKE_COMPILE_WARNING_AS_ERROR="$werror" \
  -DSOAK_PCH=ON -DSOAK_UNITY_TESTS=ON
stage dev-build build dev
stage dev-test run_tests dev

# The benchmarks already build in the dev step.
stage release-configure cmake --preset release -DCMAKE_COMPILE_WARNING_AS_ERROR="$werror" -DSOAK_BENCH=OFF
stage release-build build release
stage release-test run_tests release

# A few seconds per target: longer runs are by hand (README, "Fuzzing").
stage fuzz bash scripts/fuzz.sh 5

if ((web)); then
  # Emscripten's optimiser is a node program that needs Debian's acorn module.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  # Debian's emscripten ships its libraries in a read-only, frozen cache; any other
  # cache folder would be empty and could not be filled.
  unset EM_CACHE
  # Without link-time optimisation: with it every one of the twenty test programs
  # compiles the whole game again at its link, which doubles the web step on a
  # two-core machine. The players' site (scripts/web.sh) is built with it.
  stage web-configure cmake --preset web -DCMAKE_COMPILE_WARNING_AS_ERROR="$werror" \
    -DSOAK_WEB_LTO=OFF
  stage web-build build web
  # The browser test (one ctest test of the web preset, "browser") drives headless
  # Chromium through playwright-core, installed exactly as the lock file says.
  stage npm-ci npm ci --no-audit --no-fund
  stage web-test run_tests web
fi

echo "==> time per step:"
printf '    %s\n' "${timings[@]}"
echo "tests: $passed passed, $failed failed"
