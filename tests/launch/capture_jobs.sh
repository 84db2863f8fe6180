#!/usr/bin/env bash
# The thumbnail capture split among three runs side by side writes the same pictures, byte for byte,
# as one run of the same levels; a bad level range is refused with one error line.
set -u
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
for jobs in 1 3; do
    mkdir -p "$work/$jobs"
    if ! "$game" --headless --scene CaptureLevelImages --screen 128x128 --data-dir "$work/$jobs" --lang en \
        --seed 1 --option levels=146-157 --option jobs=$jobs >"$work/out$jobs" 2>"$work/err$jobs"; then
        echo "jobs=$jobs: the capture failed"; cat "$work/err$jobs"; fail=1
    fi
done
count=$(ls "$work/1" | grep -c '^Level[0-9]*\.png$')
if [ "$count" != 12 ]; then echo "one run wrote $count pictures, expected 12"; fail=1; fi
for n in $(seq 146 157); do
    if ! cmp -s "$work/1/Level$n.png" "$work/3/Level$n.png"; then echo "Level$n.png differs between one run and three"; fail=1; fi
done
if ls "$work/3" | grep -q '^Level1[0-3][0-9]\.png$\|^Level14[0-5]\.png$\|^Level15[89]\.png$'; then
    echo "three runs wrote a level outside 146-157"; fail=1
fi
mkdir -p "$work/bad"
"$game" --headless --scene CaptureLevelImages --screen 64x64 --data-dir "$work/bad" --option levels=20-10 \
    --frames 2 >/dev/null 2>"$work/errbad"
if ! grep -q 'levels=A-B expected' "$work/errbad"; then echo "a range that runs backwards was not refused"; fail=1; fi
exit $fail
