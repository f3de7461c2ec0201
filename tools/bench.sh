#!/usr/bin/env bash
# Runs the renderer's benchmarks: natively, and for the 32-bit Windows module
# under Wine. Debian ships Google Benchmark for Linux only, so the Windows run
# builds it from Debian's source package, fetched once into build-bench-src/.
# Extra arguments go to the benchmark (e.g. --benchmark_filter=Final).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs" --target orlo_bench >/dev/null
echo "== native"
build/bin/orlo_bench "$@"

source_dir=$PWD/build-bench-src
if [ ! -d "$source_dir/benchmark" ]; then
  mkdir -p "$source_dir/lists/partial"
  cat >"$source_dir/debian-sources.sources" <<LIST
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
LIST
  apt_options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$source_dir"
               -o Dir::State::Lists="$source_dir/lists")
  apt-get "${apt_options[@]}" update -qq
  (cd "$source_dir" && apt-get "${apt_options[@]}" source --download-only benchmark >/dev/null)
  mkdir -p "$source_dir/benchmark"
  tar -xzf "$source_dir"/benchmark_*.orig.tar.gz -C "$source_dir/benchmark" --strip-components=1
fi

cmake -S . -B build-win32-bench -DCMAKE_BUILD_TYPE=Release -DORLO_BUILD_TESTS=OFF \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i686-w64-mingw32.cmake \
  -DORLO_BENCHMARK_SOURCE_DIR="$source_dir/benchmark" >/dev/null
cmake --build build-win32-bench -j "$jobs" --target orlo_bench >/dev/null
echo "== i686 Windows build under Wine"
cmake/wine-run.sh build-win32-bench/bin/orlo_bench.exe "$@"
