#!/usr/bin/env bash
# Builds every module and runs every test: native, native under
# AddressSanitizer and UndefinedBehaviorSanitizer, the render's threads under
# ThreadSanitizer, and the 32-bit and 64-bit
# Windows builds under Wine, which also check that their modules put out the
# same pictures as the Linux one.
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
# The render's worker threads under ThreadSanitizer: the engine's tests alone,
# which drive every thread count.
echo "== build-tsan"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORLO_SANITIZE_THREAD=ON -DORLO_BUILD_BENCH=OFF >/dev/null
cmake --build build-tsan -j "$jobs" --target orlo_engine_tests >/dev/null
ctest --test-dir build-tsan -j "$jobs" --output-on-failure -R '^(ThreadedRender|GoldenRenders|BufferStrides|PixelBlocks|RegionRender|DeepRender|DeepBlocks)\.'
# The Windows suites also compare their module's pictures with the Linux one's.
run_suite build-win32 -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i686-w64-mingw32.cmake \
  -DORLO_NATIVE_ORLO3D="$PWD/build/bin/orlo3d"
# The module for 64-bit hosts, under 64-bit Wine.
run_suite build-win64 -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-x86_64-w64-mingw32.cmake \
  -DORLO_NATIVE_ORLO3D="$PWD/build/bin/orlo3d"
