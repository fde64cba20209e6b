#!/usr/bin/env bash
# The browser build's tests (part of scripts/test.sh): builds it with scripts/web.sh, then plays it in
# headless Chromium (tests/web/web_test.mjs) against the native build in build/. Where the toolchain
# or the browser cannot be installed on this machine, says why and skips; a build or a test that
# fails, fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

status=0
"$root/scripts/web.sh" || status=$?
if [ "$status" -eq 3 ]; then
    echo "web: SKIPPED the browser tests: the web toolchain cannot be set up on this machine (see above)"
    exit 0
elif [ "$status" -ne 0 ]; then
    echo "web: the browser build failed" >&2
    exit "$status"
fi

chromium="${CHROMIUM:-$(command -v chromium || true)}"
if [ -z "$chromium" ]; then
    if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
    echo "web: installing chromium"
    if "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends chromium >/dev/null ||
        { "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
          "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends chromium >/dev/null; }; then
        chromium="$(command -v chromium)"
    fi
fi
if [ -z "$chromium" ] || ! command -v node >/dev/null; then
    echo "web: SKIPPED the browser tests: $([ -z "$chromium" ] && echo "Chromium" || echo "Node.js") cannot be installed on this machine"
    exit 0
fi

CHROMIUM="$chromium" WORKSITE_WEB_DIR="$root/build-web" WORKSITE_NATIVE="$root/build/worksite" \
    node --test-reporter=tap "$root/tests/web/web_test.mjs"
