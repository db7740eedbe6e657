#!/usr/bin/env bash
# Builds the Debian package into build-package/ (or FOLDER): only the programs, with Debian's
# own compiler and linker flags for packages, all hardening included, then cpack. Prints the
# package's path.
#
#   packaging/build_package.sh [FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-package}
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
export CXXFLAGS="$cppflags $(dpkg-buildflags --get CXXFLAGS)"
export LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
mkdir -p "$build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DORVANT_TESTS=OFF \
  -DORVANT_TOOLS=ON -DORVANT_REPLAY=ON > "$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" > /dev/null
rm -f "$build"/orvant_*.deb
(cd "$build" && cpack -G DEB > cpack.log 2>&1)
ls "$build"/orvant_*.deb
