#!/usr/bin/env bash
# scripts/run stops before building, with a message that names the fix, when
# the backend's port is taken or when there is no display to show the window.
# Arguments: the sim executable and scripts/run.
set -u
sim=$1
run=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

port=$((20000 + $$ % 20000))
"$sim" --port "$port" >/dev/null &
sim_pid=$!
trap 'kill "$sim_pid" 2>/dev/null; wait "$sim_pid" 2>/dev/null' EXIT
# A loaded machine may take a while to start it; scripts/run must not meet a free port.
listening=0
for _ in $(seq 300); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && { listening=1; break; }
  sleep 0.1
done
[ "$listening" -eq 1 ] || fail "the backend did not start on port $port"

out=$(QUORVEL_SIM_PORT=$port DISPLAY=:99 "$run" 2>&1 </dev/null)
code=$?
[ "$code" -eq 1 ] || fail "port taken: exit $code, output: $out"
grep -q "already in use" <<<"$out" || fail "port taken: $out"
grep -q "QUORVEL_SIM_PORT=" <<<"$out" || fail "port taken names no other port: $out"

# No display and no virtual display installed: only dirname is on the path.
bin=$(mktemp -d)
ln -s "$(command -v dirname)" "$bin/dirname"
out=$(env -i PATH="$bin" QUORVEL_SIM_PORT=$((port + 1)) "$(command -v bash)" "$run" 2>&1 </dev/null)
code=$?
rm -rf "$bin"
[ "$code" -eq 1 ] || fail "no display: exit $code, output: $out"
grep -q "no display" <<<"$out" || fail "no display: $out"
grep -q "xvfb" <<<"$out" || fail "no display names no fix: $out"
echo "ok"
