#!/bin/sh
# The browser test of `make test`: builds the web app from scratch into BUILD_DIR/web (the libraries
# once into the source tree's .cache/web) and plays it in Debian's headless chromium.
#
#   tests/web/run.sh SOURCE_DIR BUILD_DIR
set -eu
src=$(cd "${1:?source dir}" && pwd)
build=$(cd "${2:?build dir}" && pwd)
for tool in emcmake node chromium convert; do
    command -v $tool >/dev/null || { echo "web: $tool is not installed (make setup); skipped"; exit 77; }
done
[ -d "$src/tests/web/node_modules/puppeteer-core" ] || {
    echo "web: tests/web/node_modules is missing (make setup runs npm ci there); skipped"
    exit 77
}
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8
"$src/web/build.sh" "$build" "$build/web" "$src/.cache/web" "$jobs"
exec node "$src/tests/web/play.mjs" "$build/web" "$build" "$build/web-test"
