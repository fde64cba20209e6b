#!/usr/bin/env bash
# A contact sheet of every machine's on-screen controls: each level is played by its replay in a
# 2340x1080 window to a moment its machine's panel is up, the frames are labelled and tiled into one
# picture, BUILD/controls/sheet.png, so the control language can be seen at a glance.
#   scripts/controls_sheet.sh [BUILD]   (default: build; run under xvfb-run -a -s "-screen 0 2340x1080x24")
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
out="$build/controls"
mkdir -p "$out"
# level, replay folder, the moment (s) to picture, what is shown
shots=(
  "2 02-tree-removal 3 excavator"
  "3 03-road-works 4 mixer-truck-driving"
  "8 08-farm-tractor 6 tractor"
  "9 09-workshop 4 pallet-jack"
  "12 12-crane-yard 3 mobile-crane"
  "13 13-shipyard 3 jib-crane"
  "14 14-demolition-site 3 digger"
  "14 14-demolition-site 28.5 drill-rig"
  "14 14-demolition-site 33.5 cutter"
  "14 14-demolition-site 46 dozer"
)
tiles=()
for s in "${shots[@]}"; do
  read -r level folder at what <<<"$s"
  png="$out/$what.png"
  "$build/worksite" --window 2340x1080 --scene GamePlay --set "level=$level" --set "levelUnlock=$level" \
    --data-dir "$out/data" --frame-time 0.0166667 --input "$root/content/levels/$folder/replay.txt" \
    --screenshot "$png" --at "$at" --seconds "$(echo "$at + 0.2" | bc)" >/dev/null
  convert "$png" -resize 1170x540 -gravity north -background '#1c2532' -splice 0x44 -fill '#f2b61b' \
    -pointsize 30 -annotate +0+6 "Level $level: $what" "$out/tile-$what.png"
  tiles+=("$out/tile-$what.png")
done
rows=()
for ((i = 0; i < ${#tiles[@]}; i += 2)); do
  convert "${tiles[@]:i:2}" +append "$out/row-$i.png"
  rows+=("$out/row-$i.png")
done
convert "${rows[@]}" -append "$out/sheet.png"
echo "$out/sheet.png"
