#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer + UBSan) into build-fuzz/ and
# runs each for FUZZ_SECONDS (default 30). Usage: scripts/fuzz.sh [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
CXX=${FUZZ_CXX:-clang++}
command -v "$CXX" >/dev/null || { echo "fuzz: $CXX not found (apt-get install clang)"; exit 1; }
OUT=build-fuzz
mkdir -p "$OUT"
FLAGS=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -Isrc
       -DQB_VERSION=\"fuzz\" -DQB_SOURCE_ASSETS=\"$PWD/assets\")
LIBS=(-lsqlite3 -lcrypto)
COMMON=(src/platform/Log.cpp src/platform/CrashPoint.cpp src/platform/SaveBatch.cpp src/platform/Settings.cpp src/platform/Base64.cpp src/platform/Md5.cpp
        src/platform/StringCipher.cpp src/platform/PreferenceDatabase.cpp src/platform/PlayerPrefs.cpp
        src/platform/ProtectedPrefs.cpp src/progress/CPlayerPrefs.cpp src/progress/ArrayPrefs.cpp
        src/progress/GameDataFile.cpp src/progress/GameConfig.cpp)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(FuzzListEncodings FuzzSaveFile FuzzPreferenceDatabase FuzzLevelRecord FuzzGameConfig FuzzServerRequests)
for t in "${targets[@]}"; do
  echo "fuzz: building $t"
  if [ "$t" = FuzzLevelRecord ]; then
    "$CXX" "${FLAGS[@]}" "fuzz/$t.cpp" src/game/LevelSource.cpp src/game/GameLevel.cpp src/game/WordText.cpp \
      src/game/WordBlocklist.cpp src/platform/Log.cpp -o "$OUT/$t"
  elif [ "$t" = FuzzServerRequests ]; then
    "$CXX" "${FLAGS[@]}" -Iserver "fuzz/$t.cpp" server/Requests.cpp -o "$OUT/$t"
  else
    "$CXX" "${FLAGS[@]}" "fuzz/$t.cpp" "${COMMON[@]}" "${LIBS[@]}" -o "$OUT/$t"
  fi
  mkdir -p "$OUT/corpus-$t"
  # Shipped levels seed the level reader, so it starts from records that load.
  [ "$t" = FuzzLevelRecord ] && cp assets/levels/World_0/SubWorld_0/Level_[0-9].json "$OUT/corpus-$t/" 2>/dev/null
  echo "fuzz: running $t for ${FUZZ_SECONDS:-30}s"
  "$OUT/$t" -max_total_time="${FUZZ_SECONDS:-30}" -max_len=4096 "$OUT/corpus-$t"
done
