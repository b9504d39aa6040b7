#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over the game's sources with the compile commands of a
# configured build folder, and fails on any warning. Usage: scripts/tidy.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tidy=$(command -v clang-tidy-14 || command -v clang-tidy)
[ -f "$build/compile_commands.json" ] || { echo "tidy: no $build/compile_commands.json; configure first"; exit 1; }
out=$(mktemp)
git ls-files 'src/*.cpp' 'server/*.cpp' | xargs -P "$(nproc)" -n 4 "$tidy" -p "$build" --quiet 2>/dev/null > "$out" || true
if grep -q "warning:" "$out"; then
  grep -A3 "warning:" "$out" | head -200
  echo "tidy: $(grep -c 'warning:' "$out") warnings"
  rm -f "$out"; exit 1
fi
rm -f "$out"
echo "tidy: no warnings"
