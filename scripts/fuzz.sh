#!/usr/bin/env bash
# Fuzzes every reader of outside bytes with libFuzzer, each seeded with the shipped files it reads
# (and the hand-made ones under fuzz/seeds/) and a dictionary of its format's words:
#   scene_fuzz       scene and prefab files, then a few frames of play with physics
#   input_maps_fuzz  the keyboard and gamepad maps (content/input/)
#   gltf_fuzz        glTF models (.gltf and .glb; the shipped ones under content/models/)
#   settings_fuzz    the settings store's text
#   script_fuzz      scripted-input files (--input; every level's replay)
#   ads_config_fuzz  the ads config (content/config/ads.json)
# The targets are built in the clang sanitizer tree, build-asan/ (scripts/build.sh --sanitized), from
# the objects the sanitized tests use.
#   bash scripts/fuzz.sh                         a short fixed run of every target (what the test command does)
#   bash scripts/fuzz.sh TARGET [FLAGS...]       one target, with libFuzzer flags, e.g.
#   bash scripts/fuzz.sh gltf_fuzz -max_total_time=600 -jobs=1
# Findings (crash-*, leak-*, timeout-* files) land in build-asan/findings/TARGET/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$root/build-asan"
targets=(scene_fuzz input_maps_fuzz gltf_fuzz settings_fuzz script_fuzz ads_config_fuzz)
chosen=("${targets[@]}")
if [ $# -gt 0 ] && [[ " ${targets[*]} " == *" $1 "* ]]; then
  chosen=("$1")
  shift
fi
"$root/scripts/build.sh" --sanitized "${chosen[@]}" scene_fuzz_dict
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

# seeds TARGET: copies the target's seed files into build-asan/seeds/TARGET/.
seeds() {
  local out="$dir/seeds/$1"
  rm -rf "$out"
  mkdir -p "$out"
  local files
  case "$1" in
    scene_fuzz) files=$(find "$root/content/scenes" "$root/content/prefabs" "$root/content/levels" -name '*.json') ;;
    input_maps_fuzz) files=$(find "$root/content/input" -name '*.json') ;;
    gltf_fuzz) files=$(find "$root/fuzz/seeds/gltf" -type f; find "$root/content/models" -name '*.gltf' -o -name '*.glb') ;;
    settings_fuzz) files=$(find "$root/fuzz/seeds/settings" -type f) ;;
    script_fuzz) files=$(find "$root/content/levels" -name 'replay*.txt') ;;
    ads_config_fuzz) files=$(find "$root/content/config" -name 'ads.json') ;;
  esac
  for f in $files; do cp "$f" "$out/$(echo "${f#$root/}" | tr / _)"; done
}

for t in "${chosen[@]}"; do
  seeds "$t"
  if [ "$t" = scene_fuzz ]; then
    "$dir/fuzz/scene_fuzz_dict" > "$dir/scene_fuzz.dict"
  else
    cp "$root/fuzz/dicts/$t.dict" "$dir/$t.dict"
  fi
  args=("$@")
  # The short run starts from the seeds alone each time, so it is the same run every time.
  [ ${#args[@]} -eq 0 ] && args=(-runs=3000) && rm -rf "$dir/corpus/$t"
  mkdir -p "$dir/corpus/$t" "$dir/findings/$t"
  echo "== $t"
  (cd "$dir/findings/$t" && "$dir/fuzz/$t" -dict="$dir/$t.dict" -max_len=65536 -timeout=20 -rss_limit_mb=4096 \
    -close_fd_mask=3 -print_final_stats=1 "${args[@]}" "$dir/corpus/$t" "$dir/seeds/$t")
done
