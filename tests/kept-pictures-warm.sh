#!/usr/bin/env bash
# The golden and screen tests drawn twice: first with no pictures kept, then from the pictures the
# first run kept (each test its own file). Both runs must pass; the second must use the files and
# write none of them again (a start showing what the last one showed keeps nothing new).
#   bash tests/kept-pictures-warm.sh <quillet-tests binary>
set -euo pipefail
tests=$1
filter='ArabicGolden*:PlayScreens*:MapScreens*:PictureCache*'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/kept" "$work/tmp"
# A temporary folder of its own: the same tests may run beside this at the same time.
export TMPDIR="$work/tmp" QB_TEST_KEPT_PICTURES="$work/kept" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
"$tests" --gtest_filter="$filter" --gtest_brief=1 >"$work/cold.log" 2>&1 || { cat "$work/cold.log"; exit 1; }
kept=$(find "$work/kept" -name '*.bin' | wc -l)
[ "$kept" -gt 0 ] || { echo "the cold run kept no pictures"; exit 1; }
stamps() { find "$work/kept" -name '*.bin' -printf '%f %s %T@\n' | sort; }
before=$(stamps)
"$tests" --gtest_filter="$filter" --gtest_brief=1 >"$work/warm.log" 2>&1 || { cat "$work/warm.log"; exit 1; }
after=$(stamps)
if [ "$before" != "$after" ]; then
  echo "the warm run wrote kept pictures again:"
  diff <(echo "$before") <(echo "$after") || true
  exit 1
fi
echo "cold and warm runs pass; $kept files of kept pictures, none written again"
