#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite twice: a normal build with gcc (which stops on any
# compiler warning; the files a Release build's optimiser warned on are compiled that way too), then a
# build with clang, AddressSanitizer and UndefinedBehaviorSanitizer, failing on any report; so every
# target builds with both compilers. Tests that draw run under a virtual X server (xvfb-run), so no
# display is needed. Then the fuzz targets of every reader of outside bytes (scenes, input maps, glTF,
# the settings store, scripted input, the ads config), built in the clang tree from the same objects,
# run a short fixed number of inputs each (scripts/fuzz.sh). Last, the browser build is made and
# played in headless Chromium (scripts/web_test.sh; skipped, with the reason, where its toolchain
# cannot be installed). A run writes only into the build folders and temporary ones: in a git checkout
# it fails when the run has changed what `git status` shows.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

# The work tree's state before the run, to compare with after each stage. Outside a git checkout (a
# source package) there is nothing to compare. A tree with changes of its own (a developer's edits) is
# allowed: the run must only add none.
tree_state() { git -C "$root" status --porcelain --untracked-files=all; }
in_git=""
if command -v git >/dev/null && git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  in_git=1
  tree_before="$(tree_state)"
fi
check_tree() {
  [ -n "$in_git" ] || return 0
  local now
  now="$(tree_state)"
  if [ "$now" != "$tree_before" ]; then
    echo "test: $1 left the work tree changed (write into the build folder or a temporary one, or add"
    echo "      what a run may leave to .gitignore); git status before and after:"
    diff <(printf '%s\n' "$tree_before") <(printf '%s\n' "$now") || true
    exit 1
  fi
}

run_suite() {
  local dir="$1"
  shift
  # The software rasteriser starts a thread per core for every window test; several tests run at
  # once, so two threads each keep the machine from being oversubscribed.
  export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
  ( cd "$dir" && xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure -j "$jobs" "$@" )
}

echo "== build and test"
"$root/scripts/build.sh" "$root/build"
"$root/scripts/release_warnings.sh" "$root/build"
run_suite "$root/build"
check_tree "the gcc suite"

echo "== build with clang and test under AddressSanitizer and UndefinedBehaviorSanitizer"
"$root/scripts/build.sh" --sanitized
# The leak checker scans every thread at exit, and now and then crashed doing so in a process that
# had a window ("Tracer caught signal 11", after the test itself passed): it followed a stale dynamic
# TLS block of the unloaded GL driver, recorded by its hook on __tls_get_addr. That hook is off
# (intercept_tls_get_addr=0): the driver's dynamic TLS is then not scanned, while static TLS still is
# (turning TLS scanning off altogether, use_tls=0, hides real references).
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
run_suite "$root/build-asan"
check_tree "the sanitized suite"

echo "== fuzz every reader of outside bytes (clang, libFuzzer, a short fixed run of each)"
"$root/scripts/fuzz.sh"

echo "== the browser build, played in headless Chromium"
"$root/scripts/web_test.sh"
check_tree "the fuzz run or the browser build"
echo "== all tests passed, with and without sanitizers, the fuzz run found nothing, and the browser build plays"
