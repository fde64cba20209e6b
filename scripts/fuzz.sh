#!/usr/bin/env bash
# Fuzzes the scene and prefab loader with libFuzzer, seeded with every shipped scene and prefab and a
# dictionary of the format's keys and the registered names. The target is built in the clang
# sanitizer tree, build-asan/ (scripts/build.sh --sanitized), from the objects the sanitized tests use.
#   bash scripts/fuzz.sh                 a short fixed run (what the test command does)
#   bash scripts/fuzz.sh -max_total_time=3600   a longer local run; any libFuzzer flags go through
# Findings (crash-*, leak-*, timeout-* files) land in build-asan/findings/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$root/build-asan"
"$root/scripts/build.sh" --sanitized scene_fuzz scene_fuzz_dict
"$dir/fuzz/scene_fuzz_dict" > "$dir/scene.dict"
rm -rf "$dir/seeds" "$dir/corpus"
mkdir -p "$dir/seeds" "$dir/corpus" "$dir/findings"
find "$root/content/scenes" "$root/content/prefabs" "$root/content/levels" -name '*.json' | while read -r f; do
  cp "$f" "$dir/seeds/$(echo "${f#$root/content/}" | tr / _)"
done
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
args=("$@")
[ ${#args[@]} -eq 0 ] && args=(-runs=3000)
cd "$dir/findings"
"$dir/fuzz/scene_fuzz" -dict="$dir/scene.dict" -max_len=65536 -timeout=20 -rss_limit_mb=4096 \
  -close_fd_mask=3 -print_final_stats=1 "${args[@]}" "$dir/corpus" "$dir/seeds"
