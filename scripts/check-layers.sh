#!/usr/bin/env bash
# Checks that includes between the folders of src/ run down the layers only:
#   platform < progress < ui < services < game < rewards, wordstack < navigation < scenes < app
# A folder may include its own files and those of any lower layer; folders of one layer do not
# include each other. Prints every include that runs the wrong way and exits 1 if there is one.
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root/src"
rank() {
  case $1 in
    platform) echo 0 ;; progress) echo 1 ;; ui) echo 2 ;; services) echo 3 ;; game) echo 4 ;;
    rewards | wordstack) echo 5 ;; navigation) echo 6 ;; scenes) echo 7 ;; app) echo 8 ;;
    *) echo -1 ;;
  esac
}
bad=0
while IFS= read -r line; do
  file=${line%%:*}
  inc=${line#*#include \"}
  from=${file%%/*}
  to=${inc%%/*}
  [ "$from" = "$to" ] && continue
  rf=$(rank "$from")
  rt=$(rank "$to")
  if [ "$rf" -lt 0 ]; then
    echo "check-layers: src/$from/ is a folder of no known layer (add it to scripts/check-layers.sh)"; bad=1; continue
  fi
  [ "$rt" -lt 0 ] && continue
  if [ "$rt" -ge "$rf" ]; then
    echo "check-layers: src/$file includes \"${inc%\"*}\": $from may only include lower layers (turn the call into a callback or move the shared piece down)"
    bad=1
  fi
done < <(grep -rn --include='*.h' --include='*.cpp' '^#include "[a-z]*/' . | sed 's#^\./##; s#:[0-9]*:#:#')
if [ "$bad" -eq 0 ]; then echo "check-layers: every include runs down the layers"; fi
exit "$bad"
