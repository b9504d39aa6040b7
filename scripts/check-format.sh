#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format (the repository's .clang-format)
# makes of it, and names the files. Fix with: clang-format -i FILE...
set -uo pipefail
cd "$(dirname "$0")/.."
fmt=$(command -v clang-format-14 || command -v clang-format)
bad=$(git ls-files '*.cpp' '*.h' | xargs -P "$(nproc)" -n 16 "$fmt" --dry-run -Werror 2>&1 |
      grep -oE '^[^:]+\.(cpp|h):[0-9]+:[0-9]+: error' | cut -d: -f1 | sort -u)
if [ -n "$bad" ]; then
  echo "format: these files are not formatted (clang-format -i them):"
  echo "$bad" | sed 's/^/  /'
  exit 1
fi
echo "format: every C++ file is formatted"
