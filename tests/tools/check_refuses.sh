#!/usr/bin/env bash
# check_refuses.sh SOAKAWAY CONTENT: a bad file is refused with its message and status 1.
set -u
soakaway=$1 content=$2
fail=0
# expect WANTED-OUTPUT FILE...: the check of FILE... prints WANTED-OUTPUT and fails.
expect() {
  local want=$1
  shift
  local out status
  out=$("$soakaway" check --content "$content" "$@")
  status=$?
  if [ "$status" != 1 ] || [ "$out" != "$want" ]; then
    echo "check $*: status $status, output:"; echo "$out"; fail=1
  fi
}
expect 'ok scenes/Room.json
scenes/Broken.json: Room/Lamp: position: expected [x, y, z]' scenes/Room.json scenes/Broken.json
# The game's own layout rules: settings and back buttons that would hide part of a
# panel, panels whose buttons may end under a notch, panels with no way back.
expect 'scenes/HudSettings.json: Canvas/Hud/Top/Buttons/SettingsButton: OpenSettings hides Top, not a panel: its parent'"'"'s parent must be a panel of a canvas
scenes/HudSettings.json: Canvas/Hud: holds buttons but has no SafeAreaFitter, so on a notched phone they can end under the notch or the home bar
scenes/HudSettings.json: Canvas/Settings: holds buttons but has no SafeAreaFitter, so on a notched phone they can end under the notch or the home bar' scenes/HudSettings.json
expect 'scenes/Popups.json: Canvas/Hud: holds buttons but has no SafeAreaFitter, so on a notched phone they can end under the notch or the home bar
scenes/Popups.json: Canvas/Start/Buttons/HangerButton: OpenCustomizationPanel opens Canvas/Wardrobe, which has no button that leads off it (back, resume or close)' scenes/Popups.json
exit $fail
