#!/usr/bin/env bash
# Configures and builds.
#   scripts/build.sh [DIR [CMAKE-ARGS...]]    the normal build (the system's compiler, gcc) into build/
#                                            or DIR, with extra CMake arguments after it; it stops on
#                                            any compiler warning (WORKSITE_WERROR, which
#                                            -DWORKSITE_WERROR=OFF among the arguments turns off)
#   scripts/build.sh --sanitized [TARGET...]  the sanitizer build into build-asan/: clang, with
#                                            AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's
#                                            coverage on every file, and the scene loader's fuzz target;
#                                            the targets named, or all of them
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
targets=()
if [ "${1:-}" = "--sanitized" ]; then
  shift
  targets=("$@")
  dir="$root/build-asan"
  # A tree configured with another compiler is configured afresh (CMake keeps the compiler it found).
  args=(-DCMAKE_C_COMPILER="$(command -v clang)" -DCMAKE_CXX_COMPILER="$(command -v clang++)" -DWORKSITE_FUZZ=ON)
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=$(command -v clang++)" "$dir/CMakeCache.txt"; then
    echo "build: $dir was configured with another compiler; configuring it again with clang"
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
  fi
else
  dir="${1:-$root/build}"
  shift || true
  args=(-DWORKSITE_WERROR=ON "$@")
fi
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${args[@]}" >/dev/null
cmake --build "$dir" -j "$jobs" ${targets[@]:+--target "${targets[@]}"}
