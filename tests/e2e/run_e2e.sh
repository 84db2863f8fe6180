#!/usr/bin/env bash
# End-to-end run of the real game under Xvfb: title -> pack 1 -> level 1 by mouse (xdotool), the level
# played to its end with the arrow keys, the menu back to the level page; then the save file (read by
# `cratewise-tools progress show`) and a screenshot of the level page (ImageMagick) are checked.
# Every step waits for a condition on the screen, the log or the save file, never for a fixed time, so
# a slow machine only makes it slower.
#
# Usage: run_e2e.sh BUILD_DIR [OUT_DIR]     exit 0 pass, 1 fail, 77 skipped (no Xvfb / xdotool / ImageMagick)
set -uo pipefail

build=$(cd "${1:?build directory}" && pwd)
out=${2:-$build/e2e}
game=$build/cratewise
tools=$build/cratewise-tools
timeout_s=${CRATEWISE_E2E_TIMEOUT:-120}  # per condition

for tool in Xvfb xdotool import convert compare; do
    command -v $tool >/dev/null || { echo "e2e: $tool is not installed; skipped"; exit 77; }
done
[ -x "$game" ] && [ -x "$tools" ] || { echo "e2e: build cratewise and cratewise-tools first"; exit 1; }

rm -rf "$out"
mkdir -p "$out/data"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
}
trap cleanup EXIT

fail() {
    echo "e2e: FAILED: $*"
    [ -n "${win:-}" ] && import -window root "$out/failure.png" 2>/dev/null && echo "e2e: screen at failure: $out/failure.png"
    echo "e2e: game log: $out/game.log"
    tail -n 20 "$out/game.log" 2>/dev/null | sed 's/^/    /'
    exit 1
}
step() { echo "e2e: $*"; }

# Waits until the command succeeds; checks about ten times a second.
wait_for() {
    local what=$1
    shift
    local start=$SECONDS
    until "$@"; do
        ((SECONDS - start < timeout_s)) || fail "timed out waiting for $what"
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for $what"
        sleep 0.1
    done
}

# ---- display and game -------------------------------------------------------------------------------
exec 5>"$out/display"
Xvfb -displayfd 5 -screen 0 1600x900x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
pids+=($!)
start=$SECONDS
until [ -s "$out/display" ]; do
    ((SECONDS - start < 30)) || { echo "e2e: Xvfb did not start"; cat "$out/xvfb.log"; exit 1; }
    sleep 0.1
done
export DISPLAY=:$(head -n1 "$out/display")
step "display $DISPLAY"

# No adverts: nothing covers the pages, and leaving a level shows no full-screen card.
CRATEWISE_ADS_FILL_RATE=0 "$game" --data-dir "$out/data" --screen 1280x720 --lang en --seed 7 \
    >"$out/game.out" 2>"$out/game.log" &
game_pid=$!
pids+=($game_pid)

find_window() { win=$(xdotool search --onlyvisible --name '^Cratewise' 2>/dev/null | head -n1); [ -n "$win" ]; }
wait_for "the game window" find_window
eval "$(xdotool getwindowgeometry --shell "$win")"  # WIDTH, HEIGHT
step "window $win, ${WIDTH}x${HEIGHT}"

# ---- screen reading ---------------------------------------------------------------------------------
# The UI is laid out on a 1920 x 1080 canvas scaled by the geometric mean of the two screen ratios.
scale=$(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN { print sqrt((w / 1920) * (h / 1080)) }')
# Window pixel of a canvas point: anchor fractions (x right, y up) plus an offset in canvas units.
px() { awk -v a="$1" -v b="$2" -v ox="$3" -v oy="$4" -v w="$WIDTH" -v h="$HEIGHT" -v s="$scale" \
    'BEGIN { printf "%d %d\n", a * w + ox * s, h - (b * h + oy * s) }'; }

shot() { import -window "$win" "$1" 2>/dev/null; }
# Mean colour "R G B" (0-255) of a square of canvas size `size` around a canvas point.
mean_rgb() {  # file ax ay ox oy size
    local p half
    p=$(px "$2" "$3" "$4" "$5")
    half=$(awk -v s="$scale" -v z="$6" 'BEGIN { printf "%d", z * s / 2 }')
    set -- "$1" $p "$half"
    convert "$1" -crop "$(($4 * 2))x$(($4 * 2))+$(($2 - $4))+$(($3 - $4))" +repage -resize 1x1\! \
        -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}
# Colour tests on "R G B".
is_green() { read -r r g b <<<"$1"; ((g > r + 30 && g > b + 10)); }
is_cream() { read -r r g b <<<"$1"; ((r > 200 && g > 190 && r > b + 15)); }
is_gold() { read -r r g b <<<"$1"; ((r > 150 && g > 110 && r > b + 60 && g > b + 30)); }
region_is() {  # test ax ay ox oy size
    local f=$out/probe.png
    shot "$f" || return 1
    "$1" "$(mean_rgb "$f" "$2" "$3" "$4" "$5" "$6")"
}
click() {  # ax ay ox oy
    local p
    p=$(px "$@")
    xdotool mousemove --window "$win" $p click 1
}

# Tile 1 of the level page: the grid's first cell, below the header (layout of scenes/Start.cpp), and a
# spot of its background between the number and the check mark.
tile1=(0.5 1 -670 -283)
tile1_background=(0.5 1 -630 -218 24)
# The level-completed message of the play scene (layout of scenes/Game.cpp): a cream panel of 860 x 780
# in the middle, with the menu button in its lower left.
completed_panel=(0.5 0.5 -350 60 30)
completed_menu=(0.5 0.5 -200 -336)

# ---- title, pack, level -----------------------------------------------------------------------------
wait_for "the title page's start button" region_is is_green 0.5 0.5 0 -190 60
shot "$out/1-title.png"
step "title page"
click 0.5 0.5 0 -190

# The first pack card (green) replaces the start button.
wait_for "the pack page" region_is is_green 0.5 0.5 -560 120 40
shot "$out/2-packs.png"
step "pack page"
click 0.5 0.5 -320 170

# Tile 1 with pack 1's green background.
wait_for "the level page of pack 1" region_is is_green "${tile1_background[@]}"
shot "$out/3-levels.png"
step "level page"
click "${tile1[@]}"

wait_for "level 1 in the play scene" grep -q "Player Position:" "$out/game.log"
step "level 1 started"

# ---- play level 1 with the arrow keys -----------------------------------------------------------------
solution=$(awk '/^Level 1$/ { inblock = 1; next }
                inblock && /^Author/ { getline; author = 1; next }
                inblock && author && /^[[:space:]]*$/ { if (text != "") exit; next }
                inblock && author { text = text $0 }
                END { print text }' "$build/data/Entrance.txt" | tr -d '\r')
[ -n "$solution" ] || fail "no solution for level 1 in data/Entrance.txt"
step "solution: $solution (${#solution} moves)"

same_screen() { compare -metric AE "$1" "$2" null: >/dev/null 2>&1; }
# The screen has changed from `before`: the step has begun.
changed_from() { shot "$out/now.png" && ! same_screen "$out/now.png" "$1"; }
# Four pictures over at least 0.3 s are the same: nothing moves (a step takes about 0.35 s).
settled() {
    shot "$out/a.png" || return 1
    for _ in 1 2 3; do
        sleep 0.1
        shot "$out/b.png" && same_screen "$out/a.png" "$out/b.png" || return 1
    done
}

xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowactivate "$win" 2>/dev/null
wait_for "the level to be built" settled
for ((i = 0; i < ${#solution}; i++)); do
    case ${solution:i:1} in
        r | R) key=Right ;; l | L) key=Left ;; u | U) key=Up ;; d | D) key=Down ;;
        *) continue ;;
    esac
    shot "$out/before.png"
    xdotool key --window "$win" $key
    # A key that the game never saw leaves the screen as it was: it is sent once more.
    start_key=$SECONDS
    until changed_from "$out/before.png"; do
        if ((SECONDS - start_key >= 15)); then
            step "move $((i + 1)) ($key) showed nothing in 15 s; sending it again"
            xdotool key --window "$win" $key
            break
        fi
        sleep 0.05
    done
    wait_for "move $((i + 1)) ($key) to start" changed_from "$out/before.png"
    wait_for "move $((i + 1)) ($key) to end" settled
done
step "level 1 played"

# ---- the save file ------------------------------------------------------------------------------------
best_of_level1() {
    "$tools" progress show "$out/data/game.data" 2>/dev/null |
        sed -n 's/.*"levelBestSteps2":\[\([-0-9]*\),.*"levelStars2":\[\([-0-9]*\),.*/\1 \2/p'
}
saved() { [ "$(best_of_level1)" = "${#solution} 3" ]; }
wait_for "the record of level 1 (${#solution} steps, 3 stars)" saved
step "save file: level 1 solved in ${#solution} steps with 3 stars"

# ---- back to the level page ---------------------------------------------------------------------------
wait_for "the level-completed message" region_is is_cream "${completed_panel[@]}"
shot "$out/4-completed.png"
step "level-completed message"
click "${completed_menu[@]}"
wait_for "the level page with level 1 solved" region_is is_gold "${tile1_background[@]}"
# The check mark (green) sits in the tile's upper right corner, on the gold background.
shot "$out/5-levels-after.png"
check=$(mean_rgb "$out/5-levels-after.png" "${tile1[0]}" "${tile1[1]}" $((${tile1[2]} + 96)) $((${tile1[3]} + 56)) 30)
is_green "$check" || fail "tile 1 shows no check mark (mean colour $check)"
step "level page: tile 1 solved, with its check mark"
echo "e2e: passed; screenshots in $out"
