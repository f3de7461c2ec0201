#!/usr/bin/env bash
# Makes the release zip for Windows users: both modules (32-bit and 64-bit
# hosts), a short install text and the licence, in out/. Builds the modules
# that are not built yet.
set -euo pipefail
cd "$(dirname "$0")/.."

build_module() {  # folder, toolchain file
  if [ ! -f "$1/bin/Orlo2000.8bf" ]; then
    cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$2" >/dev/null
    cmake --build "$1" -j "$(nproc)" --target orlo_plugin >/dev/null
  fi
}
build_module build-win32 cmake/toolchain-i686-w64-mingw32.cmake
build_module build-win64 cmake/toolchain-x86_64-w64-mingw32.cmake

version=$(sed -n 's/^version_text = "\(.*\)"/\1/p' resources/module_resources.toml)
name="Orlo3D-$version-windows"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/$name/32-bit" "$stage/$name/64-bit"
cp build-win32/bin/Orlo2000.8bf "$stage/$name/32-bit/"
cp build-win64/bin/Orlo2000.8bf "$stage/$name/64-bit/"
# Text files with Windows line ends, for Notepad.
sed -e "s/@VERSION@/$version/" -e 's/$/\r/' tools/package/INSTALL.txt > "$stage/$name/INSTALL.txt"
sed -e 's/$/\r/' LICENSE > "$stage/$name/LICENSE.txt"

mkdir -p out
rm -f "out/$name.zip"
(cd "$stage" && zip -q -r -X "$OLDPWD/out/$name.zip" "$name")
echo "Release zip: $(pwd)/out/$name.zip"
