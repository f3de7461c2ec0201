#!/usr/bin/env bash
# Builds both modules and runs every test: native, native under AddressSanitizer
# and UndefinedBehaviorSanitizer, the Windows build under Wine, and a check
# that the Linux and the Windows modules put out the same pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh

jobs=$(nproc)
run_suite() {  # folder, then configure options
  local folder=$1
  shift
  echo "== $folder"
  cmake -S . -B "$folder" "$@" >/dev/null
  cmake --build "$folder" -j "$jobs" >/dev/null
  ctest --test-dir "$folder" -j "$jobs" --output-on-failure
}

run_suite build -DCMAKE_BUILD_TYPE=Release
run_suite build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORLO_SANITIZE=ON -DORLO_BUILD_BENCH=OFF
run_suite build-win32 -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i686-w64-mingw32.cmake
echo "== Linux and Windows modules"
tests/cross_check.sh build build-win32
