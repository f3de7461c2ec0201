#!/usr/bin/env bash
# The Linux module and the Windows module (under Wine) must filter a picture
# to the same pixels with every built-in preset. The two C libraries' sine and
# cosine may differ in the last bit, which can move a channel by one.
set -euo pipefail
native_build=$1
windows_build=$2
tolerance=${ORLO_CROSS_TOLERANCE:-1}

native="$native_build/bin/orlo3d"
windows=(cmake/wine-run.sh "$windows_build/bin/orlo3d.exe")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$native" sample "$work/sample.png" --width 300 --height 200
mapfile -t presets < <("$native" presets --registry "$work/native.reg")
[ ${#presets[@]} -gt 0 ] || { echo "no presets listed"; exit 1; }

passed=0
failed=0
# Each preset as it is, and turned and tilted, which brings the trigonometry in.
for preset in "${presets[@]}"; do
  for variant in plain turned; do
    edits=()
    [ "$variant" = turned ] && edits=(--set rotate=63 --set perspective=45)
    file="${preset// /_}-$variant"
    "$native" render "$work/sample.png" "$work/$file-linux.png" --preset "$preset" "${edits[@]}" \
      --registry "$work/native.reg"
    "${windows[@]}" render "$work/sample.png" "$work/$file-windows.png" --preset "$preset" "${edits[@]}" \
      >/dev/null
    if "$native" compare "$work/$file-linux.png" "$work/$file-windows.png" --tolerance "$tolerance"; then
      passed=$((passed + 1))
    else
      echo "differs: $preset ($variant)"
      failed=$((failed + 1))
    fi
  done
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
