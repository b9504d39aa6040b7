#!/usr/bin/env bash
# CPU the game takes in a real window when the player does nothing, screen by screen, under a
# virtual X server (Xvfb), with two yardsticks measured the same way beside it: an SDL window that
# only waits for events, and one presenting a full-window texture at 60 Hz.
#   bash bench/idle.sh [build dir] [seconds per screen]
# Each figure is the process's CPU time (all threads; the main thread in brackets) over the
# measured seconds, in percent of one core, after the screen has settled. Sound goes to SDL's
# dummy audio driver, which mixes the music as a sound card would.
set -euo pipefail
build=${1:-build}
secs=${2:-6}
settle=3
bin=$build/quillet-blitz
anchor=$build/quillet-idle-anchor
for f in "$bin" "$anchor"; do [ -x "$f" ] || { echo "missing $f (make build)" >&2; exit 2; }; done
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 2; }

work=$(mktemp -d)
disp=:$((90 + RANDOM % 400))
Xvfb "$disp" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
sleep 1
export DISPLAY=$disp SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset SDL_VIDEODRIVER
hz=$(getconf CLK_TCK)

ticks() {  # utime + stime of a process or a thread stat file
  awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "$1"
}
# measure NAME: CPU of $app over $secs seconds, once it has run $settle seconds (or its script).
measure() {
  local name=$1 wait_for=${2:-}
  if [ -n "$wait_for" ]; then
    for _ in $(seq 1 300); do grep -q "$wait_for" "$work/log" 2>/dev/null && break; sleep 0.1; done
  fi
  sleep "$settle"
  local a0 m0 a1 m1
  a0=$(ticks /proc/$app/stat); m0=$(ticks /proc/$app/task/$app/stat)
  sleep "$secs"
  a1=$(ticks /proc/$app/stat); m1=$(ticks /proc/$app/task/$app/stat)
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=
  local frames how=
  frames=$(grep -o 'window frames: [0-9]* drawn' "$work/log" 2>/dev/null | grep -o '[0-9]*' || true)
  # The game leaves OpenGL for the software renderer where OpenGL itself draws on the CPU.
  grep -q 'using the software renderer' "$work/log" 2>/dev/null && how=", software renderer"
  awk -v n="$name" -v a=$((a1 - a0)) -v m=$((m1 - m0)) -v hz="$hz" -v s="$secs" -v f="$frames" -v how="$how" \
    'BEGIN { printf "%-40s %6.1f%%  (main thread %5.1f%%)%s\n", n, 100 * a / hz / s, 100 * m / hz / s,
             f == "" ? "" : sprintf("  %s frames drawn in the whole run%s", f, how) }'
}

run_game() {  # arguments for the game; its log goes to $work/log
  "$bin" --data-dir "$work/data" "$@" >"$work/log" 2>&1 &
  app=$!
}

"$bin" --headless --frames 1 --data-dir "$work/data" >/dev/null 2>&1  # the first start makes the save

echo "idle CPU, percent of one core, over ${secs} s (Xvfb $disp)"
"$anchor" wait & app=$!
measure "anchor: SDL window waiting on events"
"$anchor" present & app=$!
measure "anchor: SDL window presenting at 60 Hz"

run_game --scene 0
measure "home"
run_game --scene 1
measure "map"
run_game --scene 2 --level 2
measure "game (level 2)"
# The first level played to its end: the level-complete window stays open.
cat >"$work/win.txt" <<'SCRIPT'
wait 30
drag Letter_0 Letter_2
wait 20
drag Letter_1 Letter_0 Letter_2
waitfor WinDialog
wait 3s
expect WinDialog
log idle from here
SCRIPT
rm -rf "$work/data"
"$bin" --headless --frames 1 --data-dir "$work/data" >/dev/null 2>&1
run_game --scene 2 --level 1 --script "$work/win.txt"
measure "win window" "idle from here"
