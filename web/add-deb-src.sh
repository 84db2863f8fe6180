#!/bin/sh
# Adds deb-src entries for the Debian suites the machine already installs from, so that
# web/build-deps.sh can unpack the libraries' sources with apt-get source. Does nothing when the
# machine has any deb-src entry. Prints "added" when it wrote one (the caller then updates apt).
set -eu
if grep -rqsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    exit 0
fi
out=/etc/apt/sources.list.d/cratewise-deb-src
: >"$out.sources.new"
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && grep -qE '^URIs:.*debian' "$f" || continue
    # Each stanza again, as source packages.
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >>"$out.sources.new"
    echo >>"$out.sources.new"
done
[ -s "$out.sources.new" ] && mv "$out.sources.new" "$out.sources" || rm -f "$out.sources.new"
if [ -f /etc/apt/sources.list ] && grep -qE '^deb[[:space:]].*debian' /etc/apt/sources.list; then
    grep -E '^deb[[:space:]].*debian' /etc/apt/sources.list | sed -E 's/^deb[[:space:]]/deb-src /' >"$out.list"
fi
[ -f "$out.sources" ] || [ -f "$out.list" ] || { echo "add-deb-src: no Debian entry to copy" >&2; exit 1; }
echo added
