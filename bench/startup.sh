#!/usr/bin/env bash
# Whole-process figures of the game binary, headless: wall time from exec to exit after the first
# presented frame (an upper bound of start-to-first-frame), and peak memory of that run.
set -euo pipefail
bin=${1:-build/quillet-blitz}
anchor=${2:-$(dirname "$bin")/quillet-idle-anchor}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
"$bin" --headless --frames 1 --data-dir "$data" >/dev/null 2>&1   # first start creates the save
times=()
for i in $(seq 1 15); do
  s=$(date +%s%N)
  "$bin" --headless --frames 1 --data-dir "$data" >/dev/null 2>&1
  e=$(date +%s%N)
  times+=($(( (e - s) / 1000 )))
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 8p)
# SDL alone, started and timed the same way: a process drawing one frame into a memory surface.
sdl=()
if [ -x "$anchor" ]; then
  for i in $(seq 1 15); do
    s=$(date +%s%N)
    "$anchor" startup >/dev/null 2>&1
    e=$(date +%s%N)
    sdl+=($(( (e - s) / 1000 )))
  done
fi
rss=$( { /usr/bin/time -f '%M' "$bin" --headless --frames 1 --data-dir "$data" >/dev/null 2>/dev/null; } 2>&1 | tail -1 || true)
if [ -z "$rss" ]; then rss=$(python3 -c "import resource,subprocess,sys; subprocess.run(sys.argv[1:],stdout=subprocess.DEVNULL,stderr=subprocess.DEVNULL); print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)" "$bin" --headless --frames 1 --data-dir "$data"); fi
echo "start to first frame (headless, whole process, median of 15): $((median / 1000)).$(( (median % 1000) / 100 )) ms"
if [ ${#sdl[@]} -gt 0 ]; then
  sm=$(printf '%s\n' "${sdl[@]}" | sort -n | sed -n 8p)
  echo "  anchor: SDL alone, one frame into a memory surface:            $((sm / 1000)).$(( (sm % 1000) / 100 )) ms"
fi
# CPU time of the same run (user + system): the wall time above also waits for the disk to take
# the saves made on the way out.
cpu=()
for i in $(seq 1 7); do
  /usr/bin/time -o "$data/cpu" -f '%U %S' "$bin" --headless --frames 1 --data-dir "$data" >/dev/null 2>&1
  cpu+=($(awk '{ printf "%d", ($1 + $2) * 1000 }' "$data/cpu"))
done
echo "CPU time of that run (user + system, median of 7): $(printf '%s\n' "${cpu[@]}" | sort -n | sed -n 4p) ms"
echo "peak memory (max RSS): $((rss / 1024)) MB"
