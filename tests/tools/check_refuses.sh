#!/usr/bin/env bash
# check_refuses.sh SOAKAWAY CONTENT: a bad file is refused with its message and status 1.
set -u
soakaway=$1 content=$2
out=$("$soakaway" check --content "$content" scenes/Room.json scenes/Broken.json)
status=$?
want='ok scenes/Room.json
scenes/Broken.json: Room/Lamp: position: expected [x, y, z]'
if [ "$status" != 1 ] || [ "$out" != "$want" ]; then
  echo "status $status, output:"; echo "$out"; exit 1
fi
