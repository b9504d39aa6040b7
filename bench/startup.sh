#!/usr/bin/env bash
# Start-up figures of the game binary, headless, beside SDL alone started the same way:
#   - start to first frame: from just before exec to the moment the first frame is shown (the
#     process prints it when QB_FIRST_FRAME_MARK is set), median of the runs;
#   - start to exit after that frame (also waits for the saves made on the way out);
#   - CPU time (user + system) of the whole run, and peak memory.
# The game and the anchors take turns run after run, so a busy machine slows them alike.
#   bash bench/startup.sh [game binary] [anchor binary] [runs]
set -euo pipefail
bin=${1:-build/quillet-blitz}
anchor=${2:-$(dirname "$bin")/quillet-idle-anchor}
runs=${3:-15}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QB_FIRST_FRAME_MARK=1
# The first frame shows the home screen; the second is an ordinary frame after it.
game=("$bin" --headless --frames 2 --data-dir "$data")
"${game[@]}" >/dev/null 2>&1   # the first start creates the save; the runs below start an existing player

# Runs a command once; prints "<to first frame us> <to exit us>". The game's own phase line
# ("start-up: main at <us>; settings 0.31 ms, ...") goes to $data/phases as "before-main <ms> ...".
timed() {
  local start end mark err
  start=${EPOCHREALTIME/./}
  err=$("$@" 2>&1 >/dev/null)
  end=${EPOCHREALTIME/./}
  mark=$(sed -n 's/^first frame shown at \([0-9]*\) us$/\1/p' <<<"$err" | head -1)
  sed -n 's/^start-up: main at \([0-9]*\) us; \(.*\)$/\1;\2/p' <<<"$err" | head -1 |
    awk -F';' -v s="$start" '{ printf "before-main %.2f", ($1 - s) / 1000; n = split($2, p, ", ");
      for (i = 1; i <= n; i++) { sub(/ ms$/, "", p[i]); k = p[i]; sub(/ [^ ]*$/, "", k); gsub(/ /, "-", k);
        v = p[i]; sub(/.* /, "", v); printf " %s %s", k, v } print "" }' >>"$data/phases"
  echo "$(( ${mark:-$end} - start )) $(( end - start ))"
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) printf "%.1f", v[int((NR + 1) / 2)] / 1000; else printf "-" }'; }

: >"$data/game"; : >"$data/surface"; : >"$data/window"; : >"$data/phases"
for i in $(seq 1 "$runs"); do
  timed "${game[@]}" >>"$data/game"
  if [ -x "$anchor" ]; then
    timed "$anchor" startup >>"$data/surface"
    timed "$anchor" startup-window >>"$data/window"
  fi
done
frame=$(cut -d' ' -f1 "$data/game" | median)
echo "start to first frame (headless, median of $runs): $frame ms   (to exit: $(cut -d' ' -f2 "$data/game" | median) ms)"
if [ -x "$anchor" ]; then
  win=$(cut -d' ' -f1 "$data/window" | median)
  echo "  anchor: SDL alone, video init + window + renderer + one present: $win ms   (to exit: $(cut -d' ' -f2 "$data/window" | median) ms)"
  echo "  anchor: SDL alone, one frame into a memory surface:             $(cut -d' ' -f1 "$data/surface" | median) ms   (to exit: $(cut -d' ' -f2 "$data/surface" | median) ms)"
  awk -v f="$frame" -v a="$win" 'BEGIN { if (a > 0) printf "  first frame / window anchor: %.2f (goal: at most 2)\n", f / a }'
fi
if [ -s "$data/phases" ]; then
  # Median of every phase over the runs, in the order the game goes through them.
  line="  phases (median ms):"
  for name in $(awk 'NR == 1 { for (i = 1; i < NF; i += 2) print $i }' "$data/phases"); do
    m=$(awk -v p="$name" '{ for (i = 1; i < NF; i += 2) if ($i == p) print $(i + 1) * 1000 }' "$data/phases" | median)
    line+=" $name $m,"
  done
  echo "${line%,}"
fi
# The same start with no pictures kept from the last one (deleted before each run).
: >"$data/cold"
for i in $(seq 1 7); do
  rm -f "$data/cache/pictures.bin"
  timed "${game[@]}" >>"$data/cold"
done
echo "  with no pictures kept from the last start (median of 7): $(cut -d' ' -f1 "$data/cold" | median) ms"
"${game[@]}" >/dev/null 2>&1   # keeps them again for the runs below
echo "  load average: $(cut -d' ' -f1-3 /proc/loadavg)"

# CPU time of the same run (user + system).
cpu=()
for i in $(seq 1 7); do
  /usr/bin/time -o "$data/cpu" -f '%U %S' "${game[@]}" >/dev/null 2>&1
  cpu+=("$(awk '{ printf "%d", ($1 + $2) * 1000 }' "$data/cpu")")
done
echo "CPU time of that run (user + system, median of 7): $(printf '%s\n' "${cpu[@]}" | sort -n | sed -n 4p) ms"
/usr/bin/time -o "$data/rss" -f '%M' "${game[@]}" >/dev/null 2>&1
echo "peak memory (max RSS): $(( $(tail -1 "$data/rss") / 1024 )) MB"
