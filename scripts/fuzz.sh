#!/usr/bin/env bash
# Builds the fuzz targets (the `fuzz` preset: clang, libFuzzer, address and
# undefined-behaviour sanitizers) and runs each for a given time, starting from
# its seed inputs and the inputs that once crashed it. New inputs that reach new
# code go to build/fuzz/corpus/TARGET, never into the tree; a crash is written to
# build/fuzz/crashes/TARGET and stops the run with a failure: copy that input into
# tests/fuzz/regressions/TARGET/ once it is mended, so that it stays a test.
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
#     SECONDS  how long each target runs (default 60)
#     TARGET   scene_file, script_line, remote_config, store_file, store_arrays
#              (default: all of them)
#   FUZZ_BUILD=DIR  build folder (default build/fuzz)
#   FUZZ_JOBS=N     targets run side by side (default: all at once, at most nproc)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

all=(scene_file script_line remote_config store_file store_arrays)
seconds=60
if [[ $# -gt 0 && "$1" =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
case "${1:-}" in
  -h | --help)
    sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'
    exit 0
    ;;
esac
targets=("$@")
((${#targets[@]})) || targets=("${all[@]}")
for t in "${targets[@]}"; do
  if [[ ! " ${all[*]} " =~ " $t " ]]; then
    echo "fuzz: unknown target '$t' (one of: ${all[*]})" >&2
    exit 2
  fi
done

build=${FUZZ_BUILD:-build/fuzz}
jobs=${FUZZ_JOBS:-$(nproc)}
cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_targets
mkdir -p "$build/logs"

run_one() {  # run_one TARGET: runs it for $seconds, prints "TARGET: N runs" or the crash
  local t=$1 work="$build/corpus/$1" crashes="$build/crashes/$1" log="$build/logs/$1.log"
  mkdir -p "$work" "$crashes"
  local status=0
  # Leaks are not faults of a short-lived tool; everything else the sanitizers see is.
  ASAN_OPTIONS=detect_leaks=0 "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" \
    -timeout=20 -rss_limit_mb=4096 -max_len=65536 -artifact_prefix="$crashes/" -print_final_stats=1 \
    "$work" "tests/fuzz/corpus/$t" "tests/fuzz/regressions/$t" >"$log" 2>&1 || status=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  if ((status != 0)); then
    echo "fuzz: $t FAILED after $runs runs (see $log; the input is in $crashes/)"
    grep -m 5 -E 'ERROR|runtime error|broken property|SUMMARY' "$log" | sed 's/^/    /'
    return 1
  fi
  echo "fuzz: $t: $runs runs in ${seconds}s, nothing found"
}

# Targets run side by side in batches of $jobs; each leaves its verdict in a file.
rm -f "$build"/logs/*.failed
batch=0
for t in "${targets[@]}"; do
  (run_one "$t" || touch "$build/logs/$t.failed") &
  batch=$((batch + 1))
  if ((batch >= jobs)); then
    wait
    batch=0
  fi
done
wait
if compgen -G "$build/logs/*.failed" >/dev/null; then
  exit 1
fi
