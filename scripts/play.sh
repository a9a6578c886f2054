#!/usr/bin/env bash
# Installs what is missing, builds the game and its local API server, starts the server on
# loopback beside the game and stops it when the game exits.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target glintory glintory-server -j "$(nproc)"

# The game's API and push hosts default to 127.0.0.1:8765 (README, Settings).
server_out=$(mktemp)
build/release/apps/server/glintory-server --port 8765 >"$server_out" \
  2>>build/release/glintory-server.log &
server_pid=$!
stop_server() {
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
  rm -f "$server_out"
}
trap stop_server EXIT
trap 'exit 130' INT TERM
for _ in $(seq 50); do
  [ -s "$server_out" ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$server_out" ]; then
  echo "play.sh: glintory-server did not start (is port 8765 taken?);" \
       "see build/release/glintory-server.log" >&2
fi

build/release/apps/glintory/glintory "$@"
