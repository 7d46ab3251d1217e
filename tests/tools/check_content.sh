#!/usr/bin/env bash
# check_content.sh SOAKAWAY CONTENT: every scene, level and prefab file of the game is valid.
set -eu
soakaway=$1 content=$2
mapfile -t files < <(cd "$content" && find . -name '*.json' ! -name build.json ! -name services.json | sed 's|^\./||' | sort)
"$soakaway" check --content "$content" "${files[@]}"
