#!/usr/bin/env bash
# Compiles, with the optimiser of a Release build (-O3), the files whose inlined standard-library
# string code this compiler has warned on falsely before (-Wrestrict), and fails on any warning. The
# normal build (-O2) stops on warnings itself; these are the ones only a higher optimisation level
# shows. Uses the compile commands of the normal build in build/ (or the directory given as $1) and
# writes nothing there. Add a file here when a Release build warns in it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="${1:-$root/build}"
files=(
  platform/scene/Inspect.cpp
  platform/scene/SceneReader.cpp
  platform/scene/StrictJson.cpp
  bench/bench_core.cpp
  tests/cli_headless_test.cpp
  tests/flow_scenes_test.cpp
  tests/levels_replays_e2e_test.cpp
  tests/movers_path_walk_test.cpp
)
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
python3 - "$dir/compile_commands.json" "$root" "$out" "${files[@]}" <<'PY'
import json, shlex, subprocess, sys
db, root, out, files = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
commands = {e["file"]: e for e in json.load(open(db))}
failed = False
for i, f in enumerate(files):
    entry = commands.get(f"{root}/{f}")
    if entry is None:
        sys.exit(f"release_warnings: {f} is not in {db}")
    args = shlex.split(entry["command"])
    o = args.index("-o")
    args[o + 1] = f"{out}/{i}.o"
    args = [a for a in args if a not in ("-O2", "-g", "-O0", "-O1", "-Werror")]
    args[1:1] = ["-O3", "-DNDEBUG", "-Werror"]
    r = subprocess.run(args, cwd=entry["directory"], capture_output=True, text=True)
    if r.returncode != 0:
        failed = True
        sys.stderr.write(f"release_warnings: {f} warns (or fails) when optimised as in a Release build:\n{r.stderr}")
sys.exit(1 if failed else 0)
PY
echo "release_warnings: ${#files[@]} files compiled at -O3 without a warning"
