#!/usr/bin/env bash
# Pictures of every page and popup at every screen shape and language, and of a live resize between the
# shapes, for looking at by eye (not a test: nothing is compared). Each shape runs the developer scene
# "ScreenTour" in a real window; the live part starts the game at 1280 x 720 and resizes its window with
# xdotool, on the title page and on the play screen. A contact sheet per language and shape goes beside
# the pictures.
#
# Usage: screen_matrix.sh BUILD_DIR OUT_DIR [DISPLAY_NUMBER (default 54)]
#   SIZES="1280x720 ..." and LANGS="en ru ja" narrow the matrix; PARTS="tour" or PARTS="live" runs one part.
set -uo pipefail

build=$(cd "${1:?build directory}" && pwd)
out=${2:?output directory}
number=${3:-54}
game=$build/cratewise
sizes=${SIZES:-"1280x720 1024x768 2560x1080 900x900 720x1280 1080x2340 2200x800"}
langs=${LANGS:-"en ru ja"}
parts=${PARTS:-"tour live"}
for tool in Xvfb xdotool import montage; do
    command -v $tool >/dev/null || { echo "screen_matrix: $tool is not installed"; exit 1; }
done
mkdir -p "$out"
out=$(cd "$out" && pwd)

pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
}
trap cleanup EXIT

# A screen larger than every window, so that no window is clipped by it.
export DISPLAY=:$number
if ! xdpyinfo >/dev/null 2>&1; then
    Xvfb ":$number" -screen 0 2700x2500x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi

# Local adverts that fill at once, so the advert cards can be shown.
export CRATEWISE_ADS_FILL_RATE=1 CRATEWISE_ADS_LATENCY=0 CRATEWISE_ADS_LOAD_FAILURE_RATE=0 \
    CRATEWISE_ADS_SHOW_FAILURE_RATE=0

for lang in $langs; do
    [[ $parts == *tour* ]] || break
    for size in $sizes; do
        dir=$out/$lang/$size
        rm -rf "$dir"
        mkdir -p "$dir/data"
        timeout 180 "$game" --scene ScreenTour --screen "$size" --lang "$lang" --seed 7 --data-dir "$dir/data" \
            >"$dir/tour.out" 2>"$dir/tour.log"
        mv "$dir"/data/tour-*.png "$dir"/ 2>/dev/null
        count=$(ls "$dir"/tour-*.png 2>/dev/null | wc -l)
        echo "screen_matrix: $lang $size: $count pictures"
        grep -i "warn\|error" "$dir/tour.log" | sed 's/^/    /' | head -5
        [ "$count" -gt 0 ] && montage "$dir"/tour-*.png -tile 5x -geometry 512x512+6+6 -background '#444' \
            -label '%t' "$out/sheet-$lang-$size.png" 2>/dev/null
    done
done

# ---- live resize -------------------------------------------------------------------------------------
live() {  # live LANG SCENE NAME
    local lang=$1 scene=$2 name=$3 dir=$out/live
    mkdir -p "$dir/data-$lang-$name"
    "$game" ${scene:+--scene "$scene"} --screen 1280x720 --lang "$lang" --seed 7 \
        --data-dir "$dir/data-$lang-$name" >/dev/null 2>"$dir/$lang-$name.log" &
    local pid=$!
    pids+=($pid)
    local win=""
    for _ in $(seq 100); do
        win=$(xdotool search --onlyvisible --name '^Cratewise' 2>/dev/null | head -n1)
        [ -n "$win" ] && break
        sleep 0.1
    done
    [ -n "$win" ] || { echo "screen_matrix: no window for $lang $name"; kill $pid; return; }
    # In the screen's corner, so that the largest size still lies on the screen and is captured whole.
    xdotool windowmove --sync "$win" 0 0 2>/dev/null
    sleep 3
    for size in $sizes 1280x720; do
        xdotool windowsize --sync "$win" "${size%x*}" "${size#*x}" 2>/dev/null
        sleep 1.5
        import -window "$win" "$dir/$lang-$name-$size.png"
    done
    kill $pid
    wait $pid 2>/dev/null
}
for lang in $langs; do
    [[ $parts == *live* ]] || break
    live "$lang" "" title
    live "$lang" Game play
done
echo "screen_matrix: pictures in $out"
