#!/usr/bin/env bash
# help.sh SOAKAWAY: asking for the usage prints it on standard output and succeeds;
# an unknown command prints it on error output and fails.
set -u
soakaway=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
# arguments | status | lines on standard output | first line on standard output | lines on error output
while IFS='|' read -r args want_status want_lines want_first want_err; do
  read -r -a argv <<<"$args"
  "$soakaway" "${argv[@]}" >"$work/out" 2>"$work/err"
  status=$?
  lines=$(wc -l <"$work/out")
  first=$(head -n 1 "$work/out")
  err_lines=$(wc -l <"$work/err")
  if [ "$status" != "$want_status" ] || [ "$lines" != "$want_lines" ] ||
     [ "$first" != "$want_first" ] || [ "$err_lines" != "$want_err" ]; then
    echo "soakaway $args: status $status, $lines lines out, $err_lines lines err, first: $first"
    cat "$work/out" "$work/err"
    fail=1
  fi
done <<'CASES'
--help|0|5|usage: soakaway play [--data DIR] [--content DIR] [--seed N] [--size WxH] [--insets T,R,B,L]|0
-h|0|5|usage: soakaway play [--data DIR] [--content DIR] [--seed N] [--size WxH] [--insets T,R,B,L]|0
help|0|5|usage: soakaway play [--data DIR] [--content DIR] [--seed N] [--size WxH] [--insets T,R,B,L]|0
help sim|0|1|usage: soakaway sim [--data DIR] [--remote FILE] [--seed N] [--dt SECONDS] [--screen WxH] [--insets T,R,B,L] [--content DIR] [SCRIPT]|0
sim --help|0|1|usage: soakaway sim [--data DIR] [--remote FILE] [--seed N] [--dt SECONDS] [--screen WxH] [--insets T,R,B,L] [--content DIR] [SCRIPT]|0
check scenes/Level1.json --help|0|1|usage: soakaway check [--content DIR] FILE...|0
shot -h|0|1|usage: soakaway shot --scene NAME [--script FILE] --out FILE.png [--size WxH] [--frames N] [--dt SECONDS] [--seed N] [--data DIR] [--content DIR] [--insets T,R,B,L]|0
bogus|2|0||6
CASES
exit $fail
