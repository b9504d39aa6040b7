#!/usr/bin/env bash
# Runs the game with its server: when nothing answers on the settings' server address (loopback
# port 8765), starts build/quillet-server there with the SQLite backend and stops it when the game
# ends. Usage: scripts/run-with-server.sh BUILD_DIR [game options]
set -uo pipefail
build=${1:-build}
shift || true
port=${QB_SERVER_PORT:-8765}
data="${XDG_DATA_HOME:-$HOME/.local/share}/quillet-blitz/server"
server_pid=""
if ! curl -s --max-time 1 "http://127.0.0.1:$port/status.html" 2>/dev/null | grep -q "schema.org/WebPage"; then
  mkdir -p "$data"
  "$build/quillet-server" --port "$port" --data-dir "$data" >/dev/null &
  server_pid=$!
  trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null' EXIT
  for _ in $(seq 50); do
    curl -s --max-time 1 "http://127.0.0.1:$port/status.html" >/dev/null 2>&1 && break
    sleep 0.1
  done
fi
"$build/quillet-blitz" --server "http://127.0.0.1:$port" "$@"
