#!/usr/bin/env bash
# Makes the release zip for Windows users: for 32-bit and for 64-bit hosts the
# module and orlo3d.exe beside it, without their debug sections, a short
# install text, a note on orlo3d.exe and the licence.
#
#   tools/package.sh [OUT_DIR]     (default: out)
#
# It always builds what it packs, in the Release build folders build-win32
# and build-win64 (ORLO_PACKAGE_BUILD32 / ORLO_PACKAGE_BUILD64 name others;
# ORLO_JOBS the build's parallel jobs): a module left from an earlier version
# would otherwise go out under the new version's name. A module whose version
# resource is not this version stops it.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-out}
build32=${ORLO_PACKAGE_BUILD32:-build-win32}
build64=${ORLO_PACKAGE_BUILD64:-build-win64}
jobs=${ORLO_JOBS:-$(nproc)}

fail() {
  echo "package.sh: $*" >&2
  exit 1
}

build_hosts() {  # folder, toolchain file
  if [ ! -f "$1/CMakeCache.txt" ]; then
    cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$2" >/dev/null
  fi
  grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$1/CMakeCache.txt" ||
    fail "$1 is not a Release build: configure it with -DCMAKE_BUILD_TYPE=Release"
  cmake --build "$1" -j "$jobs" --target orlo_plugin orlo3d >/dev/null
}

version=$(sed -n 's/^version_text = "\(.*\)"/\1/p' resources/module_resources.toml)
file_version=$(sed -n '0,/^version = \[/s/^version = \[\(.*\)\]/\1/p' resources/module_resources.toml | sed 's/, */./g')
[ -n "$version" ] && [ -n "$file_version" ] || fail "no version in resources/module_resources.toml"

name="Orlo3D-$version-windows"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

pack_width() {  # folder, toolchain file, folder in the zip
  build_hosts "$1" "$2"
  local strip
  strip=$(sed -n 's/^CMAKE_STRIP:FILEPATH=//p' "$1/CMakeCache.txt")
  [ -x "$strip" ] || fail "$1 names no strip tool"
  mkdir -p "$stage/$name/$3"
  for file in Orlo2000.8bf orlo3d.exe; do
    "$strip" --strip-debug -o "$stage/$name/$3/$file" "$1/bin/$file"
  done
  local packed
  packed=$(python3 tools/package/pe_version.py "$stage/$name/$3/Orlo2000.8bf")
  [ "$packed" = "$file_version" ] ||
    fail "$1/bin/Orlo2000.8bf has version $packed, the sources are $file_version"
}
pack_width "$build32" cmake/toolchain-i686-w64-mingw32.cmake 32-bit
pack_width "$build64" cmake/toolchain-x86_64-w64-mingw32.cmake 64-bit

# Text files with Windows line ends, for Notepad.
for text in INSTALL orlo3d; do
  sed -e "s/@VERSION@/$version/" -e 's/$/\r/' "tools/package/$text.txt" > "$stage/$name/$text.txt"
done
sed -e 's/$/\r/' LICENSE > "$stage/$name/LICENSE.txt"

mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out/$name.zip"
(cd "$stage" && zip -q -r -X "$out/$name.zip" "$name")
echo "Release zip: $out/$name.zip"
