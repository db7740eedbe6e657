#!/usr/bin/env bash
# The Windows build's prerequisites (after setup/install_packages.sh windows). Builds what the Windows build needs besides the mingw-w64 system files into
# build-windows-deps/, where the toolchain file finds it, each from Debian's own sources:
# GoogleTest from /usr/src/googletest, pugixml from its Debian source package (fetched by
# apt-get source, which checks it against the signed archive as it checks any package, with a
# source list and state of its own so that the machine's apt configuration is not touched),
# both built with the cross compiler, and CLI11, which is headers only.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
deps=$root/build-windows-deps
toolchain=$root/cmake/mingw-w64.cmake
if [ -f "$deps/lib/libgtest.a" ] && [ -f "$deps/lib/libpugixml.a" ] &&
  [ -f "$deps/include/CLI/CLI.hpp" ]; then
  exit 0
fi
mkdir -p "$deps"

build_with_cmake() { # SOURCE BUILD_FOLDER [CMAKE_OPTION...]
  local source=$1 build=$2
  shift 2
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" "$@" > /dev/null
  cmake --build "$build" > /dev/null
  cmake --install "$build" > /dev/null
}

build_with_cmake /usr/src/googletest "$deps/googletest-build" -DBUILD_GMOCK=OFF

# The source of the pugixml that this machine's Debian release ships.
. /etc/os-release
apt_state=$deps/apt
mkdir -p "$apt_state/lists/partial" "$apt_state/cache/archives/partial" "$deps/pugixml-source"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]" \
  "http://deb.debian.org/debian $VERSION_CODENAME main" > "$apt_state/sources.list"
apt_options=(-o "Dir::Etc::SourceList=$apt_state/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
  -o "Dir::State::Lists=$apt_state/lists" -o "Dir::Cache=$apt_state/cache"
  -o "APT::Sandbox::User=$(id -un)")
apt-get "${apt_options[@]}" update > "$apt_state/update.log"
(cd "$deps/pugixml-source" && rm -rf ./* &&
  apt-get "${apt_options[@]}" source pugixml > "$apt_state/source.log" 2>&1)
source_folder=$(find "$deps/pugixml-source" -mindepth 1 -maxdepth 1 -type d -name 'pugixml-*')
build_with_cmake "$source_folder" "$deps/pugixml-build" -DBUILD_SHARED_LIBS=OFF \
  -DPUGIXML_BUILD_TESTS=OFF

mkdir -p "$deps/include" "$deps/share/cmake"
cp -r /usr/include/CLI "$deps/include/"
cp -r /usr/share/cmake/CLI11 "$deps/share/cmake/"
