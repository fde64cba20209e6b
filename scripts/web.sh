#!/usr/bin/env bash
# Builds the game for the web into build-web/: index.html, worksite.js, worksite.wasm and the packed
# content (worksite.data), a static folder any web server can serve, each file's .gz and .br copies
# beside it. With --serve it then serves that folder on 127.0.0.1 (the compressed copies to browsers
# that take them) and prints the address.
#
# The toolchain is Debian's own: the emscripten package (clang, libc++, binaryen), and SDL2, Bullet,
# Dear ImGui and fmt compiled with it from their Debian source packages, at the versions of the -dev
# packages the desktop build uses. The sources come through a private apt configuration (deb-src
# lines of the system's own archives) that leaves /etc/apt alone. The header-only libraries
# (nlohmann-json, GLM, stb) are the installed -dev packages' headers.
#
# What it builds outside the game is cached in $WORKSITE_WEB_CACHE (default ~/.cache/worksite-web),
# keyed by package versions and flags, so a second run only builds the game.
#
# Exit status: 0 built; 3 the toolchain could not be set up (packages or sources not to be had);
# anything else, the build failed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/build-web"
cache="${WORKSITE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/worksite-web}"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
serve=0
port=8093

usage() {
    cat <<'EOF'
usage: bash scripts/web.sh [--serve] [--port N]
  Builds the game for the web into build-web/.
  --serve    then serves build-web/ on 127.0.0.1 (until Ctrl+C) and prints the address
  --port N   the port to serve on (default 8093)
Environment: WORKSITE_WEB_CACHE (where the toolchain's builds are kept), JOBS.
EOF
}
while [ $# -gt 0 ]; do
    case "$1" in
    --serve) serve=1 ;;
    --port)
        [ $# -ge 2 ] || { echo "web.sh: --port needs a number" >&2; exit 2; }
        port="$2"
        shift
        ;;
    -h | --help) usage; exit 0 ;;
    *) echo "web.sh: unknown argument '$1'" >&2; usage >&2; exit 2 ;;
    esac
    shift
done
case "$port" in '' | *[!0-9]*) echo "web.sh: --port needs a number, not '$port'" >&2; exit 2 ;; esac

say() { echo "web: $*"; }

# ---- the toolchain packages -------------------------------------------------------------------------
# The desktop packages first (the -dev packages fix the versions and give the header-only libraries),
# then what only the web build needs.
"$root/scripts/setup.sh" >/dev/null
web_packages=(emscripten dpkg-dev xz-utils fonttools)
missing=()
for p in "${web_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
    say "installing ${missing[*]}"
    if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq ||
        ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; then
        echo "web.sh: the toolchain could not be installed (${missing[*]})" >&2
        exit 3
    fi
fi

# Debian's emscripten runs its JavaScript tools with Debian's node modules (acorn).
export NODE_PATH=/usr/share/nodejs
# The packaged cache of prebuilt system libraries is read-only; a private cache holds links to it
# plus what this build needs that it lacks (the libraries built for wasm exceptions).
emcache="$cache/emcache"
if [ ! -f "$emcache/.linked" ]; then
    say "linking emscripten's system libraries into $emcache"
    rm -rf "$emcache"
    mkdir -p "$emcache"
    cp -rs /usr/share/emscripten/cache/sysroot "$emcache/sysroot"
    cp /usr/share/emscripten/cache/sysroot_install.stamp "$emcache/"
    touch "$emcache/.linked"
fi
export EM_CACHE="$emcache" EM_FROZEN_CACHE=""
emver="$(dpkg-query -W -f='${Version}' emscripten)"

# ---- the library sources, through a private apt configuration ----------------------------------
src_version() { dpkg-query -W -f='${source:Version}' "$1"; }
src_name() { dpkg-query -W -f='${source:Package}' "$1"; }
declare -A dev=([sdl]=libsdl2-dev [bullet]=libbullet-dev [imgui]=libimgui-dev [fmt]=libfmt-dev)
apt_dir="$cache/apt"
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
          -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o APT::Sandbox::User=root)
srcdir() { # the unpacked source tree of a library's source package: name-upstreamversion
    local ver
    ver="$(src_version "${dev[$1]}" | sed -E 's/^[0-9]+://; s/-[^-]*$//')"
    echo "$cache/src/$(src_name "${dev[$1]}")-$ver"
}
fetch_sources() {
    local wanted=() lib
    for lib in sdl bullet imgui fmt; do
        [ -f "$(srcdir "$lib")/.unpacked" ] || wanted+=("$lib")
    done
    [ ${#wanted[@]} -eq 0 ] && return 0
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$cache/src"
    # deb-src lines for the archives the system already uses (deb822 .sources files and one-line lists).
    rm -f "$apt_dir/sources.list.d/"*
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && sed -E 's/^Types:.*$/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] && sed -nE 's/^deb (.*)$/deb-src \1/p' "$f" >>"$apt_dir/sources.list.d/system.list"
    done
    say "fetching the source packages of ${wanted[*]}"
    apt-get "${apt_opts[@]}" update -qq || { echo "web.sh: the archives' source lists could not be read" >&2; exit 3; }
    for lib in "${wanted[@]}"; do
        rm -rf "$(srcdir "$lib")"
        local package
        package="$(src_name "${dev[$lib]}")=$(src_version "${dev[$lib]}")"
        (cd "$cache/src" && apt-get "${apt_opts[@]}" source -qq "$package" >/dev/null) ||
            { echo "web.sh: the source package $package could not be fetched" >&2; exit 3; }
        touch "$(srcdir "$lib")/.unpacked"
    done
}
fetch_sources

# ---- the libraries, compiled with emcc ------------------------------------------------------------
# One prefix holds every library and header the game's web build links; a stamp per library records
# the version and flags it was built with.
cflags="-O2"
cxxflags="-O2 -fwasm-exceptions"
prefix="$cache/deps"
mkdir -p "$prefix/lib" "$prefix/include"
stamp_ok() { [ -f "$prefix/$1.stamp" ] && [ "$(cat "$prefix/$1.stamp")" = "$2" ]; }

build_sdl() {
    local key="sdl $(src_version libsdl2-dev) $emver $cflags"
    stamp_ok sdl "$key" && return 0
    say "building SDL2 $(src_version libsdl2-dev) (a few minutes, once)"
    local b="$cache/build/sdl"
    rm -rf "$b"
    emcmake cmake -S "$(srcdir sdl)" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$cflags" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
        >"$cache/build/sdl.log" 2>&1 || { tail -30 "$cache/build/sdl.log"; exit 1; }
    cmake --build "$b" -j "$jobs" >>"$cache/build/sdl.log" 2>&1 || { tail -30 "$cache/build/sdl.log"; exit 1; }
    cmake --install "$b" >>"$cache/build/sdl.log" 2>&1
    echo "$key" >"$prefix/sdl.stamp"
}

# compile_lib NAME "sources..." "flags": one static library from a list of sources.
compile_lib() {
    local name="$1" sources="$2" flags="$3" b="$cache/build/$1" objs=() s
    rm -rf "$b"
    mkdir -p "$b"
    for s in $sources; do objs+=("$b/$(basename "$s").o"); done
    for s in $sources; do echo "em++ $flags -c $s -o $b/$(basename "$s").o"; done |
        xargs -P "$jobs" -I{} sh -c '{}' || { echo "web: building $name failed" >&2; exit 1; }
    rm -f "$prefix/lib/lib$name.a"
    emar rcs "$prefix/lib/lib$name.a" "${objs[@]}"
}

build_bullet() {
    local key="bullet $(src_version libbullet-dev) $emver $cxxflags"
    stamp_ok bullet "$key" && return 0
    say "building Bullet $(src_version libbullet-dev)"
    local s
    s="$(srcdir bullet)/src"
    # The three amalgamated sources, one library each, as the desktop links them.
    compile_lib LinearMath "$s/btLinearMathAll.cpp" "$cxxflags -I$s"
    compile_lib BulletCollision "$s/btBulletCollisionAll.cpp" "$cxxflags -I$s"
    compile_lib BulletDynamics "$s/btBulletDynamicsAll.cpp" "$cxxflags -I$s"
    rm -rf "$prefix/include/bullet"
    mkdir -p "$prefix/include/bullet"
    (cd "$s" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
    echo "$key" >"$prefix/bullet.stamp"
}

build_imgui() {
    local key="imgui $(src_version libimgui-dev) $emver $cxxflags es3"
    stamp_ok imgui "$key" && return 0
    say "building Dear ImGui $(src_version libimgui-dev)"
    local s
    s="$(srcdir imgui)"
    compile_lib imgui "$s/imgui.cpp $s/imgui_draw.cpp $s/imgui_tables.cpp $s/imgui_widgets.cpp $s/imgui_demo.cpp \
        $s/backends/imgui_impl_sdl.cpp $s/backends/imgui_impl_opengl3.cpp" \
        "$cxxflags -DIMGUI_IMPL_OPENGL_ES3 -I$s -I$prefix/include/SDL2"
    rm -rf "$prefix/include/imgui"
    mkdir -p "$prefix/include/imgui/backends"
    cp "$s"/*.h "$prefix/include/imgui/"
    cp "$s"/backends/imgui_impl_sdl.h "$s"/backends/imgui_impl_opengl3.h "$s"/backends/imgui_impl_opengl3_loader.h \
        "$prefix/include/imgui/backends/"
    echo "$key" >"$prefix/imgui.stamp"
}

build_fmt() {
    local key="fmt $(src_version libfmt-dev) $emver $cxxflags"
    stamp_ok fmt "$key" && return 0
    say "building fmt $(src_version libfmt-dev)"
    local s
    s="$(srcdir fmt)"
    compile_lib fmt "$s/src/format.cc $s/src/os.cc" "$cxxflags -I$s/include"
    rm -rf "$prefix/include/fmt"
    cp -r "$s/include/fmt" "$prefix/include/fmt"
    echo "$key" >"$prefix/fmt.stamp"
}

build_stb() {
    # stb's implementations (the desktop links them from the system's shared libraries).
    local key="stb $(dpkg-query -W -f='${Version}' libstb-dev) $emver $cflags"
    stamp_ok stb "$key" && return 0
    mkdir -p "$cache/build"
    printf '#define STB_IMAGE_IMPLEMENTATION\n#include "stb_image.h"\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include "stb_image_write.h"\n' \
        >"$cache/build/stb.c"
    compile_lib stb "$cache/build/stb.c" "$cflags -I/usr/include/stb"
    echo "$key" >"$prefix/stb.stamp"
}

headers() {
    # Only these folders: the whole of /usr/include would put the host's C library before emscripten's.
    local key="headers $(dpkg-query -W -f='${Version} ' nlohmann-json3-dev libglm-dev libstb-dev)"
    stamp_ok headers "$key" && return 0
    rm -rf "$prefix/include/nlohmann" "$prefix/include/glm" "$prefix/include/stb"
    cp -r /usr/include/nlohmann /usr/include/glm /usr/include/stb "$prefix/include/"
    echo "$key" >"$prefix/headers.stamp"
}

fonts() {
    # The UI's two fonts, cut down to the characters it loads (the ranges in platform/ui/UiDraw.cpp;
    # the window's overlay font loads fewer): a phone downloads 60 kB instead of 1.4 MB.
    local key="fonts $(dpkg-query -W -f='${Version} ' fonts-dejavu-core fonttools)"
    stamp_ok fonts "$key" && return 0
    mkdir -p "$prefix/fonts"
    local f
    for f in DejaVuSans DejaVuSans-Bold; do
        # The Debian package's tool runs with the system's Python (its module is not in other ones).
        /usr/bin/python3 -m fontTools.subset "/usr/share/fonts/truetype/dejavu/$f.ttf" --output-file="$prefix/fonts/$f.ttf" \
            --unicodes=U+0020-024F,U+2010-205E,U+20AC,U+2190-21FF,U+25A0-25FF --no-hinting --layout-features='' --drop-tables+=FFTM
    done
    echo "$key" >"$prefix/fonts.stamp"
}

mkdir -p "$cache/build"
fonts
build_sdl
build_bullet
build_imgui
build_fmt
build_stb
headers

# ---- the game ---------------------------------------------------------------------------------------
say "building the game"
emcmake cmake -S "$root" -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWORKSITE_WERROR=ON -DWORKSITE_WEB_DEPS="$prefix" >/dev/null
cmake --build "$out/cmake" -j "$jobs"
for f in worksite.js worksite.wasm worksite.data; do cp "$out/cmake/$f" "$out/$f"; done
cp "$root/web/index.html" "$out/index.html"
# Each level's recorded input, where the page's address can name it (input=replays/level2.txt).
rm -rf "$out/replays"
mkdir -p "$out/replays"
for d in "$root"/content/levels/[0-9][0-9]-*/; do
    n="$(basename "$d" | cut -c1-2 | sed 's/^0//')"
    [ -f "$d/replay.txt" ] && cp "$d/replay.txt" "$out/replays/level$n.txt"
done

# Each file's compressed copies beside it (FILE.gz, FILE.br), for a host that serves them as they
# are (web_serve.py does): the browser unpacks them on the way in. Brotli through Node.js's own zlib.
downloads=(index.html worksite.js worksite.wasm worksite.data)
gz=0
br=0
for f in "${downloads[@]}"; do
    gzip -9 -n -k -f "$out/$f"
    gz=$((gz + $(wc -c <"$out/$f.gz")))
done
if command -v node >/dev/null; then
    node -e '
        const fs = require("fs"), zlib = require("zlib");
        for (const f of process.argv.slice(1))
            fs.writeFileSync(f + ".br", zlib.brotliCompressSync(fs.readFileSync(f), { params: {
                [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: fs.statSync(f).size } }));
    ' "${downloads[@]/#/$out/}"
    for f in "${downloads[@]}"; do br=$((br + $(wc -c <"$out/$f.br"))); done
fi
mb() { awk -v b="$1" 'BEGIN { printf "%.2f", b / 1048576 }'; }
say "built $out (download $(mb "$gz") MB gzipped$([ "$br" -gt 0 ] && echo ", $(mb "$br") MB with brotli"))"

if [ "$serve" -eq 1 ]; then
    say "serving $out at http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec python3 "$root/scripts/web_serve.py" "$out" "$port"
fi
