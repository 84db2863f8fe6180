#!/usr/bin/env bash
# The game without a display and without --headless says so in one line on stderr, before any sound,
# advert or windowing library speaks, and exits with 1.
set -u
game="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# A display number no server listens on.
n=200
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
fail=0
check() {
    local what="$1"; shift
    env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" "$game" --frames 5 --data-dir "$data" \
        >"$data/out" 2>"$data/err"
    local status=$?
    local lines
    lines=$(wc -l <"$data/err")
    if [ "$status" != 1 ]; then echo "$what: exit status $status, expected 1"; fail=1; fi
    if [ "$lines" != 1 ] || ! grep -q '^cratewise: no display available' "$data/err"; then
        echo "$what: stderr is not the one no-display line:"; cat "$data/err"; fail=1
    fi
    if [ -s "$data/out" ]; then echo "$what: stdout is not empty:"; cat "$data/out"; fail=1; fi
}
check "no DISPLAY" env -u DISPLAY
check "DISPLAY=:$n with no server" env DISPLAY=":$n"
exit $fail
