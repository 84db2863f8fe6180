#!/usr/bin/env bash
# Makes the solved-board packs of the line puzzle's generator tools with the game's own generator:
# data/LinkLevels7x7.txt (120 boards of 7 x 7 with 5, 6 and 7 lines) and data/ChromarunLevels9x9.txt
# (120 boards of 9 x 9 with 8, 9 and 10 lines). Every board's puzzle has exactly one solution, and no two
# boards of a pack are the same up to turning and mirroring.
# Usage: make_tool_packs.sh BUILD_DIR DATA_DIR
set -euo pipefail
tools=$1/cratewise-tools
data=$2
work=$(mktemp -d) && trap 'rm -rf "$work"' EXIT

pack() {  # out size seed colours...
    local out=$1 size=$2 seed=$3
    shift 3
    local parts=()
    for colours in "$@"; do
        "$tools" link boards --size "$size" --colours "$colours" --count 40 --seed "$seed" --out "$work/$colours.txt"
        parts+=("$work/$colours.txt")
    done
    # One pack, numbered 1 to 120 in order.
    awk '/^Level [0-9]+$/ { print "Level " ++n; next } { print }' "${parts[@]}" >"$out"
    "$tools" link check "$out" | tail -n 1
}

pack "$data/LinkLevels7x7.txt" 7 7 5 6 7
pack "$data/ChromarunLevels9x9.txt" 9 9 8 9 10
