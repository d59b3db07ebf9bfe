#!/usr/bin/env bash
# On a tree already built, scripts/run's checks are cheap: one package query
# and no package manager when nothing is missing, and no new configuration of
# a configured tree. Stand-ins for dpkg-query, apt-get and cmake log each call.
# Arguments: the scripts folder.
set -u
scripts=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts" "$tree/bin" "$tree/build"
cp "$scripts/deps" "$scripts/build" "$tree/scripts/"
log="$tree/calls"
for tool in apt-get sudo; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\nexit 1\n' "$tool" "$log" >"$tree/bin/$tool"
done
# Every package asked for is installed.
printf '#!/bin/sh\necho "dpkg-query" >>"%s"\nfor a; do case $a in -*) ;; *) printf "%%s\\tinstall ok installed\\n" "$a";; esac; done\n' \
  "$log" >"$tree/bin/dpkg-query"
printf '#!/bin/sh\necho "cmake $*" >>"%s"\n' "$log" >"$tree/bin/cmake"
printf '#!/bin/sh\n' >"$tree/bin/npm"
chmod +x "$tree/bin/"*
export PATH="$tree/bin:$PATH"

"$tree/scripts/deps" || fail "deps with nothing missing: exit $?"
[ "$(grep -c . "$log")" -eq 1 ] && grep -qx dpkg-query "$log" || fail "deps with nothing missing called: $(cat "$log")"

: >"$log"
"$tree/scripts/build" app >/dev/null || fail "build of an unconfigured tree: exit $?"
grep -q -- "-S . -B build" "$log" || fail "an unconfigured tree was not configured: $(cat "$log")"

: >"$log"
touch "$tree/build/CMakeCache.txt" "$tree/build/build.ninja"
"$tree/scripts/build" app >/dev/null || fail "build of a configured tree: exit $?"
[ "$(cat "$log")" = "cmake --build build --parallel $(nproc) --target app" ] ||
  fail "a configured tree was configured again: $(cat "$log")"
echo "ok"
