#!/usr/bin/env bash
# Installs what the builds and tests need from Debian 12, and nothing that is
# already there. Uses sudo when not run as root.
#   tools/install-deps.sh          everything: native, Windows cross builds, Wine, tests
#   tools/install-deps.sh --demo   only what the native module and orlo3d need
set -euo pipefail

# The native module and orlo3d.
demo_packages=(
  cmake g++ make python3
  libstb-dev libcli11-dev nlohmann-json3-dev
  libvips-dev libsqlite3-dev
)
# The tests, benchmarks and the Windows builds under Wine.
more_packages=(
  git
  g++-mingw-w64-i686 binutils-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
  wine wine32:i386 wine64 fonts-wine xvfb xauth
  googletest libbenchmark-dev
  libvips-tools zip
  gmic  # the benchmarks' peer (tools/bench.sh)
  clang libclang-rt-14-dev  # the fuzz targets (tools/fuzz.sh)
  gimp libgimp2.0-dev  # the GIMP plug-in (hosts/gimp) and its tests in gimp-console
  libgtk2.0-dev xdotool imagemagick  # the dialog's window, driven and photographed under Xvfb
)

packages=("${demo_packages[@]}")
if [ "${1:-}" != "--demo" ]; then
  packages+=("${more_packages[@]}")
fi

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
# 32-bit Wine needs the i386 architecture.
if [[ " ${missing[*]} " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  as_root dpkg --add-architecture i386
fi
as_root apt-get update -qq
# With their recommendations: Wine's fonts and the X libraries its display
# driver loads are recommended, not required, and the tests need them.
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
