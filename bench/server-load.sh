#!/usr/bin/env bash
# The server's load test on loopback, with each backend, beside redis-benchmark at the same
# concurrency: 10 000 players, 200 connections, score posts and leaderboard reads.
# Usage: bench/server-load.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
build=${1:-build}
secs=${2:-10}
conns=${CONNECTIONS:-200}
players=${PLAYERS:-10000}
cmake --build "$build" --target quillet-server quillet-loadtest >/dev/null
work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

rport=$(free_port)
redis-server --port "$rport" --bind 127.0.0.1 --save "" --appendonly no --loglevel warning >/dev/null &
pids+=($!)
sleep 0.5

run_backend() {
  local name=$1 storage=$2 port
  port=$(free_port)
  mkdir -p "$work/$name"
  "$build/quillet-server" --port "$port" --data-dir "$work/$name" --storage "$storage" --threads $((conns + 16)) \
    --register-rate 100000 >/dev/null &
  local pid=$!
  pids+=($pid)
  sleep 0.5
  echo "== quillet-server, $name"
  "$build/quillet-loadtest" --port "$port" --players "$players" --connections "$conns" --seconds "$secs"
  kill "$pid"
}
run_backend sqlite sqlite
run_backend redis "redis://127.0.0.1:$rport"

echo "== redis-benchmark, $conns connections (the same redis-server, key bench:lb)"
redis-benchmark -p "$rport" -c "$conns" -n 200000 -r "$players" -q ZADD bench:lb __rand_int__ member:__rand_int__ | tr "\r" "\n" | tail -n 1
redis-benchmark -p "$rport" -c "$conns" -n 200000 -q ZREVRANGE bench:lb 0 99 WITHSCORES | tr "\r" "\n" | tail -n 1
