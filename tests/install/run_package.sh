#!/usr/bin/env bash
# Builds the .deb with CPack and checks it with lintian (errors fail; warnings are shown).
# Usage: run_package.sh BUILD_DIR        exit 0 pass, 1 fail, 77 skipped (no dpkg-deb / lintian)
set -uo pipefail
build=$(cd "$1" && pwd)
for tool in dpkg-deb dpkg-shlibdeps lintian fakeroot; do
    command -v "$tool" >/dev/null || { echo "package: $tool not installed, skipped"; exit 77; }
done
work=$(mktemp -d) && trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; echo "package: cpack failed"; exit 1; }
deb=$(ls "$work"/*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || { cat "$work/cpack.log"; echo "package: no .deb made"; exit 1; }
dpkg-deb --field "$deb" Package Version Depends
dpkg-deb --field "$deb" Depends | grep -q 'libsdl2' || { echo "package: runtime libraries are not dependencies"; exit 1; }
# Root runs lintian only with --allow-root.
root=(); [ "$(id -u)" = 0 ] && root=(--allow-root)
lintian "${root[@]}" --fail-on error --suppress-tags-from-file /dev/null "$deb"; status=$?
[ $status = 0 ] || { echo "package: lintian reports errors"; exit 1; }
echo "package: passed ($(basename "$deb"))"
