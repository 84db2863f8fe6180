#!/usr/bin/env bash
# Installs the build into a fresh prefix, runs the installed game from outside the source and build trees,
# and validates the installed desktop entry and AppStream metadata where the validators are installed.
# Usage: run_install.sh BUILD_DIR APP_ID        exit 0 pass, 1 fail
set -uo pipefail
build=$(cd "$1" && pwd) id=$2
work=$(mktemp -d) && trap 'rm -rf "$work"' EXIT
fail() { echo "install: $*"; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install failed"; }
p=$work/prefix
for f in bin/cratewise bin/cratewise-tools share/cratewise/Entrance.txt share/applications/$id.desktop \
         share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg \
         share/icons/hicolor/16x16/apps/$id.png share/icons/hicolor/512x512/apps/$id.png \
         share/man/man6/cratewise.6.gz share/man/man1/cratewise-tools.1.gz share/doc/cratewise/copyright; do
    [ -e "$p/$f" ] || fail "missing $f"
done
file "$p/share/icons/hicolor/48x48/apps/$id.png" 2>/dev/null | grep -q '48 x 48' || fail "48 px icon is not 48 x 48"

cd "$work" || exit 1
version=$("$p/bin/cratewise" --version) || fail "cratewise --version"
[[ $version =~ ^cratewise\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "cratewise --version printed '$version'"
"$p/bin/cratewise-tools" --version | grep -Eq '^cratewise-tools [0-9]+\.[0-9]+\.[0-9]+$' || fail "cratewise-tools --version"
grep -q "version=\"${version#cratewise }\"" "$p/share/metainfo/$id.metainfo.xml" || fail "metadata lacks release ${version#cratewise }"

# The installed game finds its own data (no build tree beside it) and plays the title page and a level.
mkdir -p "$work/home"
HOME=$work/home "$p/bin/cratewise" --headless --frames 5 --data-dir "$work/data" >"$work/run.log" 2>&1 ||
    { cat "$work/run.log"; fail "installed cratewise --headless --frames 5 failed"; }
HOME=$work/home "$p/bin/cratewise" --headless --scene Game --frames 30 --data-dir "$work/data" >"$work/game.log" 2>&1 ||
    { cat "$work/game.log"; fail "installed play scene failed"; }
if grep -Ei 'not found|error' "$work/run.log" "$work/game.log"; then fail "the installed game logged errors"; fi
HOME=$work/home "$p/bin/cratewise-tools" levels verify --levels 1-3 >"$work/tools.log" 2>&1 ||
    { cat "$work/tools.log"; fail "installed cratewise-tools could not verify a level"; }

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$p/share/applications/$id.desktop" || fail "desktop-file-validate"
else echo "install: desktop-file-validate not installed, not run"; fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --explain "$p/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
else echo "install: appstreamcli not installed, not run"; fi
echo "install: passed"
