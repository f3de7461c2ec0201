#!/usr/bin/env bash
# Measures the renderer, on every vector path this processor runs, side by
# side with G'MIC's weave on the same picture, and prints each figure as the
# median and the minimum of its runs:
#
# 1. one core (OMP_NUM_THREADS=1, --threads 1, both pinned to the same CPU
#    with taskset): `orlo3d render --simd PATH --timings` on one 3000x2000
#    picture for every path, alternately with `gmic -v - IN tic weave 6 toc`,
#    ORLO_BENCH_RUNS rounds (default 7); then the same on all cores with the
#    plug-in's own path;
# 2. the renderer's benchmarks (Google Benchmark) natively, ORLO_BENCH_REPS
#    repetitions (default 5): final renders of every built-in preset at
#    3000x2000 and 500x500 per thread count and, on one thread, per path; the
#    fixed cost of a render; preview renders at the pane's 500x500; then the
#    dialog's slider move to the redrawn pane; the goals' table from them
#    (tools/bench-summary.py);
# 3. the same one-thread final renders of the 32-bit Windows build under Wine
#    and natively, alternately, ORLO_BENCH_WINE_ROUNDS rounds (default 3),
#    with their ratio. Debian ships Google Benchmark for Linux only, so the
#    Windows run builds it from Debian's source package, fetched once into
#    build-bench-src/.
#
# ORLO_BENCH_THREADS=1,2,8 picks the benchmarks' thread counts.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=6
runs=${ORLO_BENCH_RUNS:-7}
reps=${ORLO_BENCH_REPS:-5}
wine_rounds=${ORLO_BENCH_WINE_ROUNDS:-3}
work=$PWD/build/bench-work
mkdir -p "$work"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs" --target orlo_bench orlo_dialog_bench orlo3d orlo_plugin >/dev/null

# "median minimum" of the numbers on standard input.
stats() { sort -n | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, v[1] }'; }

picture=$work/picture-3000x2000.png
build/bin/orlo3d sample "$picture" --width 3000 --height 2000
# The CPU the one-core runs share: the last one, where the system puts least.
cpu=$(( $(nproc) - 1 ))
one_core() { OMP_NUM_THREADS=1 taskset -c "$cpu" "$@"; }
all_cores() { "$@"; }

orlo_ms() {  # runner, then orlo3d options: the render phase in ms
  local runner=$1
  shift
  "$runner" build/bin/orlo3d render "$picture" "$work/out.png" --registry "$work/registry.reg" --timings "$@" \
    2>&1 >/dev/null | sed -n 's/^orlo3d: read [0-9]* ms, render \([0-9]*\) ms.*/\1/p'
}
gmic_ms() {
  "$1" gmic -v - "$picture" tic weave 6 toc 2>&1 | sed -n 's/.*Elapsed time: \([0-9.]*\) s.*/\1/p' |
    awk '{ print $1 * 1000 }'
}

paths=$(build/bin/orlo_bench --benchmark_list_tests=true 2>/dev/null |
  sed -n 's|^FinalRender/[^/]*/3000x2000/threads:1/\([a-z0-9]*\)/real_time$|\1|p' | awk '!seen[$0]++' | tr '\n' ' ')
echo "== 3000x2000, the default preset, $runs rounds, median and minimum ($(nproc) hardware threads," \
  "load $(cut -d' ' -f1-3 /proc/loadavg))"
for p in $paths gmic; do : >"$work/one.$p.ms"; done
: >"$work/all.orlo.ms"
: >"$work/all.gmic.ms"
for _ in $(seq "$runs"); do
  for p in $paths; do orlo_ms one_core --threads 1 --simd "$p" >>"$work/one.$p.ms"; done
  gmic_ms one_core >>"$work/one.gmic.ms"
  orlo_ms all_cores >>"$work/all.orlo.ms"
  gmic_ms all_cores >>"$work/all.gmic.ms"
done
read -r gmic_one gmic_one_min < <(stats <"$work/one.gmic.ms")
printf '%-22s %8s %8s   %s\n' "" median minimum "against gmic weave 6 (median, minimum)"
for p in $paths; do
  read -r m n < <(stats <"$work/one.$p.ms")
  printf '%-22s %8.1f %8.1f   %.2f %.2f\n' "one core, $p" "$m" "$n" \
    "$(echo "$m $gmic_one" | awk '{ print $1 / $2 }')" "$(echo "$n $gmic_one_min" | awk '{ print $1 / $2 }')"
done
printf '%-22s %8.1f %8.1f\n' "one core, gmic" "$gmic_one" "$gmic_one_min"
read -r m n < <(stats <"$work/all.orlo.ms")
read -r gm gn < <(stats <"$work/all.gmic.ms")
printf '%-22s %8.1f %8.1f   %.2f %.2f\n' "all cores, orlo3d" "$m" "$n" \
  "$(echo "$m $gm" | awk '{ print $1 / $2 }')" "$(echo "$n $gn" | awk '{ print $1 / $2 }')"
printf '%-22s %8.1f %8.1f\n' "all cores, gmic" "$gm" "$gn"

echo "== native benchmarks, $reps repetitions (load $(cut -d' ' -f1-3 /proc/loadavg))"
build/bin/orlo_bench --benchmark_repetitions="$reps" --benchmark_min_time=0.1 \
  --benchmark_format=json --benchmark_out="$work/native.json" --benchmark_out_format=json >/dev/null 2>&1
python3 tools/bench-summary.py "$work/native.json" "$gmic_one" "$gmic_one_min"
echo "== a posted slider move to the redrawn pane"
build/bin/orlo_dialog_bench 2>/dev/null | grep -E '^[A-Za-z]' | grep -v '^Run on\|^CPU\|^Load\|^L[0-9]'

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
echo "== i686 Windows build under Wine against native, one thread, the widest path, final renders at 3000x2000," \
  "$wine_rounds alternate rounds"
filter='--benchmark_filter=FinalRender/.*/3000x2000/threads:1/real_time$'
for round in $(seq "$wine_rounds"); do
  ORLO_BENCH_THREADS=1 taskset -c "$cpu" build/bin/orlo_bench "$filter" --benchmark_format=csv 2>/dev/null \
    >"$work/native.$round.csv"
  ORLO_BENCH_THREADS=1 taskset -c "$cpu" cmake/wine-run.sh build-win32-bench/bin/orlo_bench.exe "$filter" \
    --benchmark_format=csv 2>/dev/null | tr -d '\r' >"$work/i686.$round.csv"
done
python3 tools/bench-summary.py --wine "$work" "$wine_rounds"
