#!/usr/bin/env bash
# Renders every sprite through SDL2_image (svg_preview) and lays them out in contact sheets.
# Usage: contact_sheet.sh SVG_PREVIEW_BINARY OUTDIR [SPRITES_DIR]
set -euo pipefail
bin=$1
out=$2
src=${3:-$(dirname "$0")/../../data/Sprites}
mkdir -p "$out/png"
rm -f "$out"/png/*.png
"$bin" --batch "$out/png" 0 "$src"/*.svg
# one cell size for the tile-like sprites, natural size for the rest
cells=()
others=()
for f in "$src"/*.svg; do
    n=$(basename "$f" .svg)
    if grep -q 'viewBox="0 0 128 128"' "$f"; then cells+=("$out/png/$n.png"); else others+=("$out/png/$n.png"); fi
done
montage -background '#8A93A6' -fill white -pointsize 11 -label '%t' "${cells[@]}" \
    -tile 10x -geometry 128x128+6+6 "$out/cells.png"
montage -background '#8A93A6' -fill white -pointsize 11 -label '%t' "${others[@]}" \
    -tile 6x -geometry 240x240+8+8 "$out/others.png" 2>/dev/null || true
echo "$out/cells.png $out/others.png"
