#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-fuzz) and runs each for a fixed time,
# a few at once, seeded from tests/fuzz/corpus/<target>/. Exits non-zero when
# any target found a crash, a leak, a hang or runaway memory; the input that
# shows it is kept in build-fuzz/fuzz/findings/<target>/.
#
#   tools/fuzz.sh                         every target for 50 seconds, 2 at once (the CI step)
#   tools/fuzz.sh --time 600 --parallel 3 a longer run
#   tools/fuzz.sh --time 60 images settings
# ORLO_FUZZ_BUILD names another build folder than build-fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=50
parallel=2
targets=()
while [ $# -gt 0 ]; do
  case $1 in
    --time) seconds=$2; shift 2 ;;
    --parallel) parallel=$2; shift 2 ;;
    -h|--help) sed -n '2,11p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done

tools/install-deps.sh
folder=${ORLO_FUZZ_BUILD:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORLO_FUZZ=ON \
  -DORLO_BUILD_TESTS=OFF -DORLO_BUILD_BENCH=OFF >/dev/null
cmake --build "$folder" -j "$(nproc)" --target orlo_fuzzers >/dev/null

if [ ${#targets[@]} -eq 0 ]; then
  for seeds in tests/fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi
work=$folder/fuzz
mkdir -p "$work"

run_target() {  # name
  local name=$1
  local corpus=$work/corpus/$name findings=$work/findings/$name
  mkdir -p "$corpus" "$findings"
  # A target's own flags (tests/fuzz/<name>.options) and dictionary.
  local extra=()
  [ -f "tests/fuzz/$name.options" ] && read -r -a extra <"tests/fuzz/$name.options"
  [ -f "tests/fuzz/$name.dict" ] && extra+=(-dict="tests/fuzz/$name.dict")
  # New inputs go to the first folder; the committed seeds stay as they are.
  if "$folder/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/" "${extra[@]}" \
      "$corpus" "tests/fuzz/corpus/$name" >"$work/$name.log" 2>&1; then
    echo "$name: $(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name.log") executions, nothing found"
  else
    echo "$name: FOUND a fault, see $work/$name.log and $findings/"
    grep -E "^(==[0-9]+==ERROR|SUMMARY|.*runtime error)" "$work/$name.log" | head -5 || true
    return 1
  fi
}

failed=0
running=0
for name in "${targets[@]}"; do
  [ -x "$folder/bin/fuzz_$name" ] || { echo "$name: no such fuzz target"; failed=1; continue; }
  run_target "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit $failed
