#!/bin/sh
# Builds the libraries of the web build from Debian's source packages with Debian's emscripten, into
# a cache folder: PREFIX/{include,lib}. Each library is rebuilt only when its pinned version changes,
# so a second build takes no time. Emscripten's own port fetching stays off (EM_FROZEN_CACHE and no
# -sUSE_* flags): everything comes from the sources unpacked here.
#
#   web/build-deps.sh CACHE_DIR [JOBS]
set -eu

CACHE=${1:?usage: build-deps.sh CACHE_DIR [JOBS]}
JOBS=${2:-4}
mkdir -p "$CACHE"
CACHE=$(cd "$CACHE" && pwd)
PREFIX=$CACHE/prefix
SRC=$CACHE/src
mkdir -p "$PREFIX/include" "$PREFIX/lib" "$SRC"

# Debian source package and its version. Only what the game links.
FREETYPE="freetype 2.12.1+dfsg-5+deb12u4"
SDL2="libsdl2 2.26.5+dfsg-1"
SDL2_IMAGE="libsdl2-image 2.6.3+dfsg-1"
SDL2_TTF="libsdl2-ttf 2.20.1+dfsg-2"
BOX2D="box2d 2.4.1-3"

export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export EM_FROZEN_CACHE=1

# Unpacks one source package (once) into its own folder and prints the folder of its sources.
fetch() {
    pkg=$1 version=$2
    top=$SRC/$pkg-$version
    if [ ! -f "$top.unpacked" ]; then
        rm -rf "$top"
        mkdir -p "$top"
        (cd "$top" && apt-get source -qq --only-source "$pkg=$version" >"$top.log" 2>&1) || {
            cat "$top.log" >&2
            echo "build-deps: cannot fetch the source of $pkg $version (is there a deb-src entry?)" >&2
            exit 1
        }
        touch "$top.unpacked"
    fi
    find "$top" -mindepth 1 -maxdepth 1 -type d | head -1
}

# build NAME "PKG VERSION" CMAKE_ARGS...: configures, builds and installs one library once per version.
build() {
    name=$1
    set -- $2 "$@"
    pkg=$1 version=$2
    shift 3
    stamp=$PREFIX/.built-$name-$version
    [ -f "$stamp" ] && return 0
    src=$(fetch "$pkg" "$version")
    echo "build-deps: building $name $version"
    rm -rf "$CACHE/build-$name"
    emcmake cmake -S "$src" -B "$CACHE/build-$name" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
        -DBUILD_SHARED_LIBS=OFF "$@" >"$CACHE/build-$name.log" 2>&1 &&
        cmake --build "$CACHE/build-$name" -j"$JOBS" >>"$CACHE/build-$name.log" 2>&1 &&
        cmake --install "$CACHE/build-$name" >>"$CACHE/build-$name.log" 2>&1 || {
        tail -40 "$CACHE/build-$name.log" >&2
        echo "build-deps: $name failed (log: $CACHE/build-$name.log)" >&2
        exit 1
    }
    touch "$stamp"
}

build freetype "$FREETYPE" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2 "$SDL2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
build sdl2_image "$SDL2_IMAGE" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
build sdl2_ttf "$SDL2_TTF" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2" \
    -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a"
build box2d "$BOX2D" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# Header-only libraries come from the Debian -dev packages the desktop build already installs.
for h in nlohmann glm; do
    [ -d "$PREFIX/include/$h" ] || cp -r "/usr/include/$h" "$PREFIX/include/$h"
done
echo "build-deps: libraries ready in $PREFIX"
