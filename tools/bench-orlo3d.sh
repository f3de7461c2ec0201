#!/usr/bin/env bash
# The whole run of orlo3d on a 6000x4000 photo, next to libvips's own copy and
# read of the same files, in one run: how much of the run is reading and
# writing, how much the render, and how much memory it holds. Times are
# medians and minimums of hyperfine runs, in seconds.
#
#   tools/bench-orlo3d.sh                      this build (build/bin/orlo3d)
#   ORLO3D_BEFORE=old/bin/orlo3d tools/bench-orlo3d.sh
#                                              the same figures for another build beside it
#   ORLO_BENCH_RUNS=10 tools/bench-orlo3d.sh   more runs per figure (default 7)
set -euo pipefail
cd "$(dirname "$0")/.."
orlo3d=${ORLO3D:-build/bin/orlo3d}
[ -x "$orlo3d" ] || { echo "build first: cmake -S . -B build && cmake --build build" >&2; exit 2; }
command -v hyperfine >/dev/null || { echo "hyperfine is needed (tools/install-deps.sh installs it)" >&2; exit 2; }
runs=${ORLO_BENCH_RUNS:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A photo-like picture: the sample with grain, saved as a camera would (quality 92),
# and the same pixels as PNG and as raw libvips files.
"$orlo3d" sample "$work/clean.png" --width 6000 --height 4000
vips gaussnoise "$work/grain.v" 6000 4000 --sigma 12 --mean 0
vips bandjoin "$work/grain.v $work/grain.v $work/grain.v" "$work/grain3.v"
vips add "$work/clean.png" "$work/grain3.v" "$work/sum.v"
vips cast "$work/sum.v" "$work/photo.v" uchar
rm -f "$work/grain.v" "$work/grain3.v" "$work/sum.v"
vips copy "$work/photo.v" "$work/photo.jpg[Q=92]"
vips copy "$work/photo.v" "$work/photo.png"
"$orlo3d" sample "$work/small.jpg"
pixels=$((6000 * 4000))

# time NAME COMMAND: hyperfine's runs of the command, kept as NAME.json.
time_it() {
  local name=$1
  shift
  hyperfine --warmup 1 --runs "$runs" -N --style none --export-json "$work/$name.json" "$*" >/dev/null
}
# figure NAME median|min
figure() {
  python3 -c 'import json, statistics, sys
times = json.load(open(sys.argv[1]))["results"][0]["times"]
print("%.3f" % (statistics.median(times) if sys.argv[2] == "median" else min(times)))' "$work/$1.json" "$2"
}
ratio() { awk "BEGIN { printf \"%.2f\", $1 / $2 }"; }
difference() { awk "BEGIN { printf \"%.3f\", $1 - $2 }"; }

# Peak resident set in KB of a command.
peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }

render=(--fresh render --preset Jalousie --quiet)
time_it vips_jpeg vips copy "$work/photo.jpg" "$work/copy.jpg[Q=90]"
time_it vips_raw vips copy "$work/photo.v" "$work/copy.v"
# The decode and the encode alone, which vips copy overlaps. A whole run can
# overlap only the encode with the render: the plug-in takes the whole picture
# in one call, so the decode ends before it starts, and the encode cannot start
# before it has rows. Decode then encode is the floor of a whole run.
time_it vips_decode vips copy "$work/photo.jpg" "$work/copy.v"
time_it vips_encode vips copy "$work/photo.v" "$work/copy.jpg[Q=90]"
time_it vips_png vips copy "$work/photo.png" "$work/copy.v"

measure() {  # LABEL ORLO3D
  local label=$1 binary=$2
  time_it "${label}_jpeg" "$binary" "${render[@]}" --quality 90 "$work/photo.jpg" "$work/out.jpg"
  time_it "${label}_raw" "$binary" "${render[@]}" "$work/photo.v" "$work/out.v"
  time_it "${label}_png" "$binary" "${render[@]}" "$work/photo.png" "$work/out.v"
  local start peak
  start=$(peak_kb "$binary" "${render[@]}" "$work/small.jpg" "$work/small-out.jpg")
  peak=$(peak_kb "$binary" "${render[@]}" --quality 90 "$work/photo.jpg" "$work/out.jpg")
  echo "$start $peak" >"$work/${label}_memory"
}
labels=(now)
measure now "$orlo3d"
if [ -n "${ORLO3D_BEFORE:-}" ]; then
  labels=(before now)
  measure before "$ORLO3D_BEFORE"
fi

printf 'photo: 6000x4000, %s bytes of JPEG, %s bytes of PNG; %s runs a figure; %s threads\n' \
  "$(stat -c %s "$work/photo.jpg")" "$(stat -c %s "$work/photo.png")" "$runs" "${ORLO_RENDER_THREADS:-all}"
printf '%-58s %8s %8s\n' "" median minimum
row() { printf '%-58s %8s %8s\n' "$1" "$2" "$3"; }
row "vips copy JPEG to JPEG (read + write)" "$(figure vips_jpeg median)" "$(figure vips_jpeg min)"
row "vips copy PNG to raw" "$(figure vips_png median)" "$(figure vips_png min)"
row "vips copy raw to raw" "$(figure vips_raw median)" "$(figure vips_raw min)"
row "vips copy JPEG to raw (decode)" "$(figure vips_decode median)" "$(figure vips_decode min)"
row "vips copy raw to JPEG (encode)" "$(figure vips_encode median)" "$(figure vips_encode min)"
for label in "${labels[@]}"; do
  row "orlo3d ($label), JPEG to JPEG (whole run)" "$(figure "${label}_jpeg" median)" "$(figure "${label}_jpeg" min)"
  row "orlo3d ($label), PNG to raw" "$(figure "${label}_png" median)" "$(figure "${label}_png" min)"
  row "orlo3d ($label), raw to raw" "$(figure "${label}_raw" median)" "$(figure "${label}_raw" min)"
done
echo
printf '%-58s %8s %8s %s\n' "" median minimum goal
for kind in median min; do
  # Decode and encode one after the other, less the raw copy's start-up and file costs counted twice.
  declare "floor_$kind=$(ratio "$(difference "$(awk "BEGIN { print $(figure vips_decode $kind) + $(figure vips_encode $kind) }")" \
    "$(figure vips_raw $kind)")" "$(figure vips_jpeg $kind)")"
done
printf '%-58s %8s %8s %s\n' "the floor of a whole run without overlap / vips copy" "$floor_median" "$floor_min" \
  "(decode + encode - raw copy: a render of no time)"
for label in "${labels[@]}"; do
  for kind in median min; do
    declare "whole_$kind=$(ratio "$(figure "${label}_jpeg" $kind)" "$(figure vips_jpeg $kind)")"
    # A PNG's read: the PNG run less the raw run, for orlo3d and for libvips alike.
    declare "read_$kind=$(ratio "$(difference "$(figure "${label}_png" $kind)" "$(figure "${label}_raw" $kind)")" \
      "$(difference "$(figure vips_png $kind)" "$(figure vips_raw $kind)")")"
    declare "render_$kind=$(difference "$(figure "${label}_raw" $kind)" "$(figure vips_raw $kind)")"
  done
  printf '%-58s %8s %8s %s\n' "($label) whole run / vips copy, JPEG" "$whole_median" "$whole_min" "<= 1.3"
  printf '%-58s %8s %8s %s\n' "($label) PNG read / libvips's read of it" "$read_median" "$read_min" "<= 1.1"
  printf '%-58s %8s %8s\n' "($label) render alone (raw run less the raw copy), s" "$render_median" "$render_min"
  read -r start peak <"$work/${label}_memory"
  printf '%-58s %8s %8s %s\n' "($label) peak memory above start-up, bytes a pixel" \
    "$(awk "BEGIN { printf \"%.2f\", ($peak - $start) * 1024 / $pixels }")" "" \
    "<= 6.5 (start-up ${start} KB, peak ${peak} KB)"
done
