#!/usr/bin/env bash
# Installs the Debian packages Orvant needs that this machine lacks, for one purpose:
#   setup/install_packages.sh play   what building and playing the game needs
#   setup/install_packages.sh test   what building and running every test needs as well
#   setup/install_packages.sh windows  what the Windows cross-build and its tests under Wine
#                                      need as well
#   setup/install_packages.sh ci     what CI's further checks need as well
# Nothing is done when nothing is missing; otherwise apt-get updates its lists once and
# installs the rest, as root or through sudo. This list is the one place that names them.
set -euo pipefail

play=(g++ cmake ninja-build libcli11-dev libpugixml-dev)
test=(libgtest-dev tmux pgn-extract)
windows=(g++-mingw-w64-x86-64-posix googletest dpkg-dev)
ci=(clang clang-format libclang-rt-14-dev python3 file man-db lintian debootstrap git chromium
    stockfish xboard xvfb polyglot)
# Node.js and npm from Debian unless the machine has its own (whose packages Debian's would
# conflict with).
command -v npm > /dev/null 2>&1 || ci+=(nodejs npm)
# Wine without its recommendations, which would bring a desktop's worth of packages.
ci_bare=(wine wine64)

purpose=${1:-}
case "$purpose" in
  play) wanted=("${play[@]}") bare=() ;;
  test) wanted=("${play[@]}" "${test[@]}") bare=() ;;
  windows) wanted=("${play[@]}" "${test[@]}" "${windows[@]}") bare=("${ci_bare[@]}") ;;
  ci) wanted=("${play[@]}" "${test[@]}" "${windows[@]}" "${ci[@]}") bare=("${ci_bare[@]}") ;;
  *)
    echo "usage: $0 play|test|windows|ci" >&2
    exit 2
    ;;
esac

missing() {
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2> /dev/null | grep -q "install ok installed" ||
      echo "$package"
  done
}
mapfile -t missing_packages < <(missing "${wanted[@]}")
mapfile -t missing_bare < <(missing "${bare[@]}")
if [ "${#missing_packages[@]}" -eq 0 ] && [ "${#missing_bare[@]}" -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo > /dev/null 2>&1; then
  as_root=(sudo)
else
  echo "$0: these Debian packages are missing: ${missing_packages[*]} ${missing_bare[*]}" >&2
  echo "$0: installing them needs root: run this as root, or install sudo" >&2
  exit 1
fi
echo "Installing the missing Debian packages: ${missing_packages[*]} ${missing_bare[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
if [ "${#missing_packages[@]}" -gt 0 ]; then
  "${as_root[@]}" apt-get install -y "${missing_packages[@]}"
fi
if [ "${#missing_bare[@]}" -gt 0 ]; then
  "${as_root[@]}" apt-get install -y --no-install-recommends "${missing_bare[@]}"
fi
