#!/usr/bin/env bash
# Builds the Linux module and its command-line host, makes a sample picture and
# filters it with the default settings (no stored settings: the first preset).
# Installs only what this native build needs: no cross compilers, no Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --demo
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target orlo3d orlo_plugin >/dev/null
mkdir -p out
build/bin/orlo3d sample out/sample.png
build/bin/orlo3d --fresh render out/sample.png out/sample-filtered.png --quiet
echo "Filtered picture: $(pwd)/out/sample-filtered.png (from out/sample.png)"
