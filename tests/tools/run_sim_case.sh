#!/usr/bin/env bash
# run_sim_case.sh SOAKAWAY CONTENT CASE.sim
# Runs the script through `soakaway sim` and compares standard output with
# CASE.out, error output with CASE.err (empty when missing) and the exit status
# with CASE.status (0 when missing). A folder CASE.data is copied to a scratch
# data folder that the run starts with (a progress file, say).
set -u
soakaway=$1 content=$2 case=$3
base=${case%.sim}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
args=()
[ -f "$base.args" ] && read -r -a args < "$base.args"
if [ -d "$base.data" ]; then
  mkdir "$work/data" && cp -R "$base.data/." "$work/data/"
  args+=(--data "$work/data")
fi
"$soakaway" sim --content "$content" "${args[@]}" "$case" >"$work/out" 2>"$work/err"
status=$?
want_status=0
[ -f "$base.status" ] && want_status=$(cat "$base.status")
fail=0
if ! diff -u "$base.out" "$work/out"; then echo "standard output differs"; fail=1; fi
if [ -f "$base.err" ]; then
  if ! diff -u "$base.err" "$work/err"; then echo "error output differs"; fail=1; fi
elif [ -s "$work/err" ]; then
  echo "unexpected error output:"; cat "$work/err"; fail=1
fi
if [ "$status" != "$want_status" ]; then echo "exit status $status, wanted $want_status"; fail=1; fi
exit $fail
