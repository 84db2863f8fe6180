#!/usr/bin/env bash
# `levels verify` over levels a pack text lacks: each one asked for and not found fails by name, and a
# run that finds none at all says so and fails.
set -u
tools="$1" packs="$2"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail=0
expect() {  # what, expected status, grep pattern on stdout+stderr; args after -- go to the tool
    local what="$1" status="$2" pattern="$3"; shift 4
    "$tools" levels verify --resources "$packs" "$@" >"$out/out" 2>"$out/err"
    local got=$?
    if [ "$got" != "$status" ]; then echo "$what: exit status $got, expected $status"; fail=1; fi
    if ! cat "$out/out" "$out/err" | grep -q -- "$pattern"; then
        echo "$what: no line matching '$pattern' in:"; cat "$out/out" "$out/err"; fail=1
    fi
}
expect "all found" 0 "^1 passed, 0 failed$" -- --levels 1-1
expect "all found" 0 '^Level 3: ok steps=2$' -- --levels 3
expect "one missing" 1 '^Level 2: FAIL not found$' -- --levels 1-3
expect "one missing" 1 '^2 passed, 1 failed$' -- --levels 1-3
expect "none found" 1 '^Level 4: FAIL not found$' -- --levels 4-5
expect "none found" 1 'no level of 4-5 was found' -- --levels 4-5
exit $fail
