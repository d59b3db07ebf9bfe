#!/usr/bin/env bash
# The demo's online orders arrive on time: scripts/online-arrivals (as scripts/run starts it)
# against the sim, with gaps of a second, posts the web-shop, Wolt and Bolt orders a second apart
# each, and the sim creates three orders.
# Arguments: the sim executable and scripts/online-arrivals.
set -u
sim=$1
arrivals=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

port=$((20000 + ($$ + 7919) % 20000))
"$sim" --port "$port" >/dev/null &
sim_pid=$!
trap 'kill "$sim_pid" 2>/dev/null; wait "$sim_pid" 2>/dev/null' EXIT
for _ in $(seq 50); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  sleep 0.1
done

now() { date +%s%N; }
start=$(now)
# Each line: milliseconds since the start, platform, the answer's body.
out=$("$arrivals" "$port" 1 1 | while read -r line; do echo "$((($(now) - start) / 1000000)) $line"; done)
echo "$out"
[ "$(wc -l <<<"$out")" -eq 3 ] || fail "three arrivals expected: $out"
i=0
previous=0
for platform in Shop Wolt Bolt; do
  i=$((i + 1))
  read -r ms name body < <(sed -n "${i}p" <<<"$out")
  [ "$name" = "$platform" ] || fail "arrival $i is $name, not $platform"
  grep -q '"id":[0-9]' <<<"$body" || fail "$platform: no order created: $body"
  # A second after the one before (the start for the first), with room for a loaded machine
  # (a second and a half late was seen under a load of 15 on 8 cores); an answer that waits
  # for a closing the sim never does would take eleven.
  [ $((ms - previous)) -lt 6000 ] || fail "$platform arrived $((ms - previous)) ms after the one before, due 1000"
  previous=$ms
done
ids=$(grep -o '"id":[0-9]*' <<<"$out" | sort -u | wc -l)
[ "$ids" -eq 3 ] || fail "three distinct orders expected: $out"
echo "ok"
