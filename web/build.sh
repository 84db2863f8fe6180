#!/bin/sh
# Builds the web app into WEB_DIR from the desktop build's data in DESKTOP_DIR/data (its sounds and
# level thumbnails are made there), with the libraries cached in CACHE_DIR (web/build-deps.sh).
#
#   web/build.sh DESKTOP_DIR WEB_DIR CACHE_DIR [JOBS]
set -eu
DESKTOP=${1:?usage: build.sh DESKTOP_DIR WEB_DIR CACHE_DIR [JOBS]}
WEB=${2:?}
CACHE=${3:?}
JOBS=${4:-4}
HERE=$(cd "$(dirname "$0")" && pwd)
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# Emscripten builds nothing into its cache and fetches no ports: every library comes from build-deps.sh.
export EM_FROZEN_CACHE=1

command -v emcmake >/dev/null || { echo "web/build.sh: emscripten is not installed (make setup)" >&2; exit 1; }
[ -d "$DESKTOP/data/LevelImages" ] || { echo "web/build.sh: $DESKTOP/data has no thumbnails (make build)" >&2; exit 1; }
"$HERE/build-deps.sh" "$CACHE" "$JOBS"
CACHE=$(cd "$CACHE" && pwd)
DESKTOP=$(cd "$DESKTOP" && pwd)
if [ ! -f "$WEB/CMakeCache.txt" ]; then
    emcmake cmake -S "$HERE" -B "$WEB" -DCMAKE_BUILD_TYPE=Release -DCW_WEB_PREFIX="$CACHE/prefix" \
        -DCW_DESKTOP_BUILD="$DESKTOP" >/dev/null
fi
cmake --build "$WEB" -j"$JOBS"
