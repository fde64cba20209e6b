#!/usr/bin/env bash
# Sets up, builds and starts the game in a window. Where there is no display it plays the built-in
# demo headless instead (an excavator level won by a recorded input) and says so.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"
bin="$root/build/worksite"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
echo "play: no display found; playing the built-in demo headless"
demo="$root/content/levels/02-tree-removal/replay.txt"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
if [ -f "$demo" ]; then
  "$bin" --headless --data-dir "$data" --scene GamePlay --set level=2 --input "$demo" \
         --until "Level Complete" --seconds 180 "$@"
else
  "$bin" --headless --data-dir "$data" --seconds 20 "$@"
fi
