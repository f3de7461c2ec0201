#!/usr/bin/env bash
# Measures the renderer side by side with G'MIC's weave on the same picture:
#
# 1. orlo3d render --timings and `gmic -v - IN tic weave 6 toc` on one
#    3000x2000 picture, alternately, on one core (OMP_NUM_THREADS=1, --threads
#    1, both pinned to the same CPU with taskset) and on all cores; medians of
#    ORLO_BENCH_RUNS runs (default 7) and their ratio;
# 2. the renderer's benchmarks (Google Benchmark) natively: final renders of
#    every built-in preset at 3000x2000 and 500x500, preview renders at the
#    pane's 500x500, per thread count, against memcpy of the same buffers;
#    then the dialog's slider move to the redrawn pane;
# 3. the same final render benchmark of the 32-bit Windows build under Wine on
#    one thread, with its ratio to the native one. Debian ships Google
#    Benchmark for Linux only, so the Windows run builds it from Debian's
#    source package, fetched once into build-bench-src/.
#
# Extra arguments go to the native render benchmark (e.g.
# --benchmark_filter=Final). ORLO_BENCH_THREADS=1,2,8 picks its thread counts.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=6
runs=${ORLO_BENCH_RUNS:-7}
work=$PWD/build/bench-work
mkdir -p "$work"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs" --target orlo_bench orlo_dialog_bench orlo3d orlo_plugin >/dev/null

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

picture=$work/picture-3000x2000.png
build/bin/orlo3d sample "$picture" --width 3000 --height 2000
# The CPU the one-core runs share: the last one, where the system puts least.
cpu=$(( $(nproc) - 1 ))

one_core() { OMP_NUM_THREADS=1 taskset -c "$cpu" "$@"; }
all_cores() { "$@"; }

# side_by_side LABEL RUNNER [orlo3d options]: RUNNER runs both programs.
side_by_side() {
  local label=$1 runner=$2
  shift 2
  : >"$work/orlo.ms"
  : >"$work/gmic.ms"
  for _ in $(seq "$runs"); do
    "$runner" build/bin/orlo3d render "$picture" "$work/out.png" --registry "$work/registry.reg" --timings "$@" \
      2>&1 >/dev/null | sed -n 's/^orlo3d: read [0-9]* ms, render \([0-9]*\) ms.*/\1/p' >>"$work/orlo.ms"
    "$runner" gmic -v - "$picture" tic weave 6 toc 2>&1 |
      sed -n 's/.*Elapsed time: \([0-9.]*\) s.*/\1/p' | awk '{ print $1 * 1000 }' >>"$work/gmic.ms"
  done
  local o g
  o=$(median <"$work/orlo.ms")
  g=$(median <"$work/gmic.ms")
  printf '%-10s  orlo3d render %7.1f ms   gmic weave 6 %7.1f ms   ratio %.2f\n' "$label" "$o" "$g" \
    "$(echo "$o $g" | awk '{ print $1 / $2 }')"
}

echo "== 3000x2000, the default preset, medians of $runs runs ($(nproc) hardware threads, load $(cut -d' ' -f1-3 /proc/loadavg))"
side_by_side "one core" one_core --threads 1
side_by_side "all cores" all_cores

echo "== native benchmarks"
build/bin/orlo_bench "$@"
echo "== a posted slider move to the redrawn pane"
build/bin/orlo_dialog_bench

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
echo "== i686 Windows build under Wine against native, one thread, final renders at 3000x2000"
filter='--benchmark_filter=FinalRender/.*/3000x2000/threads:1/real_time$'
ORLO_BENCH_THREADS=1 build/bin/orlo_bench "$filter" --benchmark_format=csv 2>/dev/null >"$work/native.csv"
ORLO_BENCH_THREADS=1 cmake/wine-run.sh build-win32-bench/bin/orlo_bench.exe "$filter" --benchmark_format=csv \
  2>/dev/null | tr -d '\r' >"$work/i686.csv"
python3 - "$work/native.csv" "$work/i686.csv" <<'PY'
import csv, sys
def times(path):
    with open(path) as f:
        rows = [r for r in csv.reader(f) if r and r[0].startswith('FinalRender')]
    return {r[0].strip('"'): float(r[2]) for r in rows}
native, i686 = times(sys.argv[1]), times(sys.argv[2])
for name, t in native.items():
    if name in i686:
        print(f"{name:<50} native {t:8.1f} ms   i686 {i686[name]:8.1f} ms   ratio {i686[name] / t:.2f}")
PY
