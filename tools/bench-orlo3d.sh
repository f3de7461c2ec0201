#!/usr/bin/env bash
# The whole run of orlo3d on a 6000x4000 photo, next to libvips's own copy of
# the same files: how much of the run is reading and writing, and how much the
# render. Each figure is the median of five runs, in seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
orlo3d=build/bin/orlo3d
[ -x "$orlo3d" ] || { echo "build first: cmake -S . -B build && cmake --build build" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A photo-like picture: the sample with grain, saved as a camera would (quality 92).
"$orlo3d" sample "$work/clean.png" --width 6000 --height 4000
vips gaussnoise "$work/grain.v" 6000 4000 --sigma 12 --mean 0
vips bandjoin "$work/grain.v $work/grain.v $work/grain.v" "$work/grain3.v"
vips add "$work/clean.png" "$work/grain3.v" "$work/sum.v"
vips cast "$work/sum.v" "$work/photo.v" uchar
vips copy "$work/photo.v" "$work/photo.jpg[Q=92]"

median() {  # command...: prints the median wall time of five runs
  local times=()
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    times+=("$(awk "BEGIN { print $end - $start }")")
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 3p
}

render=(--fresh render --preset Jalousie --quiet)
copy_jpeg=$(median vips copy "$work/photo.jpg" "$work/copy.jpg")
copy_raw=$(median vips copy "$work/photo.v" "$work/copy.v")
run_raw=$(median "$orlo3d" "${render[@]}" "$work/photo.v" "$work/out.v")
run_jpeg=$(median "$orlo3d" "${render[@]}" "$work/photo.jpg" "$work/out.jpg")
render_alone=$(awk "BEGIN { print $run_raw - $copy_raw }")
printf 'photo: 6000x4000, %s bytes of JPEG\n' "$(stat -c %s "$work/photo.jpg")"
printf 'vips copy JPEG to JPEG (read + write):   %.2f s\n' "$copy_jpeg"
printf 'orlo3d render JPEG to JPEG (whole run):  %.2f s\n' "$run_jpeg"
printf 'render alone (raw in and out, less the raw copy): %.2f s\n' "$render_alone"
printf 'whole run / render alone: %.2f\n' "$(awk "BEGIN { print $run_jpeg / $render_alone }")"
if [ -x /usr/bin/time ]; then
  /usr/bin/time -f 'orlo3d peak memory, JPEG to JPEG: %M KB' "$orlo3d" "${render[@]}" "$work/photo.jpg" "$work/out.jpg"
fi
