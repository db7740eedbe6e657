#!/usr/bin/env bash
# Builds what the Windows build needs besides the mingw-w64 system files into
# build-windows-deps/, where the toolchain file finds it: GoogleTest from Debian's sources in
# /usr/src/googletest, built with the cross compiler, and CLI11, which is headers only.
set -euo pipefail
cd "$(dirname "$0")/.."
deps=$(pwd)/build-windows-deps
if [ -f "$deps/lib/libgtest.a" ] && [ -f "$deps/include/CLI/CLI.hpp" ]; then
  exit 0
fi
cmake -S /usr/src/googletest -B build-windows-deps/googletest-build -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$(pwd)/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_GMOCK=OFF > /dev/null
cmake --build build-windows-deps/googletest-build > /dev/null
cmake --install build-windows-deps/googletest-build > /dev/null
mkdir -p "$deps/include" "$deps/share/cmake"
cp -r /usr/include/CLI "$deps/include/"
cp -r /usr/share/cmake/CLI11 "$deps/share/cmake/"
