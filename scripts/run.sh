#!/usr/bin/env bash
# Builds the programs it runs (the release preset: the client, the loopback game-server peer
# and the client data kit's writer) and runs the main program against the peer, which this
# script starts before the program and stops after it. Exits with the program's exit code.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${KV_RUN_BIN:-build/release/bin}
if [ -z "${KV_RUN_BIN:-}" ]; then
  bash scripts/deps.sh
  cmake --preset release
  cmake --build --preset release --target Mirvane skein_peer datakit_client
fi
for program in Mirvane skein_peer datakit_client; do
  if [ ! -x "$bin/$program" ]; then
    echo "$bin/$program was not built." >&2
    exit 1
  fi
done

# The game's root is the folder above the program's: without data of its own it receives the
# client data kit (the scene the peer enters, its map, the role table, configuration files).
root="$bin/.."
if [ ! -e "$root/Data/System.cfg" ]; then
  "$bin/datakit_client" --out "$root"
fi

peer_out=$(mktemp)
# The peer serves the session for up to a day (its own default ends it after ten minutes); it
# is stopped when the program ends.
"$bin/skein_peer" --wait-ms 86400000 >"$peer_out" &
peer=$!
trap 'kill "$peer" 2>/dev/null || true; wait "$peer" 2>/dev/null || true; rm -f "$peer_out"' EXIT
port=
for _ in $(seq 100); do
  port=$(sed -n 's/^skein_peer listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$peer_out")
  [ -n "$port" ] && break
  kill -0 "$peer" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "skein_peer did not start." >&2
  exit 1
fi
# The launcher line: mode 0, the peer's address, then the ticket tokens the peer accepts. The
# program runs in its root, where it keeps its registry file and logs.
set +e
program=$(cd "$bin" && pwd)/Mirvane
(cd "$root" && "$program" 0 127.0.0.1 "$port" 61zz 00 00 5 a b c Loopback Local)
status=$?
set -e
exit "$status"
