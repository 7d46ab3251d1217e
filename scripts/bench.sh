#!/usr/bin/env bash
# Builds the release preset and runs every benchmark program.
# Arguments go to each program, e.g. --benchmark_filter=Spline.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target benchmarks

mapfile -t programs < <(find build/release/bench -type f -name 'bench_*' -perm -u+x 2>/dev/null | sort)
if ((${#programs[@]} == 0)); then
  echo "bench: no benchmark programs yet"
  exit 0
fi
for program in "${programs[@]}"; do
  echo "==> $program"
  "$program" "$@"
done
