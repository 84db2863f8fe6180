#!/bin/sh
# Writes the 18 square-grid packs Levels_<N>x<N>_<Pack>.txt (N = 4, 5, 6) into the directory given
# (default: data/ of the repository). Each pack holds 80 five-line records: "Level k <N>x<N> <Pack>",
# the blank board (one "b" per cell), the hint (the first N cells of the solution), the solution (a path
# through every cell, cells written in base 36 as row * N + column) and an empty line. The output is
# the same byte for byte on every run.
set -eu
out=${1:-$(dirname "$0")/../../data}
mkdir -p "$out"
for n in 4 5 6; do
    p=0
    for pack in Practice Entrance Easy Medium Hard Extreme; do
        awk -v n="$n" -v pack="$pack" -v packIndex="$p" -v records=80 '
        function snake(   r, c, k) {
            k = 0
            for (r = 0; r < n; r++)
                for (c = 0; c < n; c++) { pr[k] = r; pc[k] = (r % 2 == 0) ? c : n - 1 - c; k++ }
        }
        function spiral(   top, bottom, left, right, r, c, k) {
            top = 0; bottom = n - 1; left = 0; right = n - 1; k = 0
            while (top <= bottom && left <= right) {
                for (c = left; c <= right; c++) { pr[k] = top; pc[k] = c; k++ }
                for (r = top + 1; r <= bottom; r++) { pr[k] = r; pc[k] = right; k++ }
                if (top < bottom) for (c = right - 1; c >= left; c--) { pr[k] = bottom; pc[k] = c; k++ }
                if (left < right) for (r = bottom - 1; r > top; r--) { pr[k] = r; pc[k] = left; k++ }
                top++; bottom--; left++; right--
            }
        }
        BEGIN {
            digits = "0123456789abcdefghijklmnopqrstuvwxyz"
            board = ""
            for (i = 0; i < n * n; i++) board = board "b"
            for (k = 1; k <= records; k++) {
                if (int((k - 1) / 8 + packIndex) % 2 == 0) snake(); else spiral()
                s = (k - 1) % 8
                path = ""
                for (i = 0; i < n * n; i++) {
                    r = pr[i]; c = pc[i]
                    if (s >= 4) { t = r; r = c; c = t }            # mirror on the diagonal
                    if (s % 2 == 1) c = n - 1 - c                   # mirror left to right
                    if (int(s / 2) % 2 == 1) r = n - 1 - r          # mirror top to bottom
                    path = path substr(digits, r * n + c + 1, 1)
                }
                printf "Level %d %dx%d %s\n%s\n%s\n%s\n\n", k, n, n, pack, board, substr(path, 1, n), path
            }
        }' > "$out/Levels_${n}x${n}_${pack}.txt"
        p=$((p + 1))
    done
done
