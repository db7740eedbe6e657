#!/usr/bin/env bash
# Cross-builds the game, the bench tool, the replay tool and the tests for Windows with
# mingw-w64 and runs the whole test suite under Wine, in a Wine prefix of its own whose server stays up for the run
# (without it every test pays Wine's start-up) and is stopped at the end, also when a step
# fails. One summary line; status 1 when a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
WINEPREFIX=$(mktemp -d /tmp/orvant-wine-XXXXXX)
export WINEPREFIX WINEDEBUG=-all
# The server keeps its socket in /tmp/wine-XXXXXX/server-DEVICE-INODE, named after the
# prefix in hexadecimal, and leaves that folder behind when it stops.
read -r device inode < <(stat -c '%d %i' "$WINEPREFIX")
server_folders=$(printf '/tmp/wine-*/server-%x-%x' "$device" "$inode")
cleanup() {
  wineserver -k 2> /dev/null || true
  local folder
  for folder in $server_folders; do
    [ -d "$folder" ] && rm -rf "$(dirname "$folder")"
  done
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
wineserver -p
wine wineboot -i > /dev/null 2>&1
setup/windows_deps.sh
# The logs stay in the build folder, out of the checkout.
mkdir -p build-windows
log=build-windows/tests.log
cmake --workflow --preset windows > "$log" 2>&1 || {
  tail -n 60 "$log"
  echo "windows: the cross-build or a test under Wine FAILED ($log)"
  exit 1
}
summary=$(grep -E "tests passed" "$log")
# The console tests need a real console, which Wine gives a program started on a terminal:
# run them once more under a pseudo-terminal, where they must pass rather than be skipped.
report=$(mktemp /tmp/orvant-windows-console-XXXXXX.xml)
script -qec "wine build-windows/orvant_tests.exe --gtest_filter='WindowsConsole.*' \
  --gtest_output=xml:Z:$report" /dev/null < /dev/null > build-windows/console.log 2>&1 || true
if ! grep -Eq 'tests="[1-9][0-9]*" failures="0"' "$report" || grep -q 'result="skipped"' "$report"; then
  cat "$report" 2> /dev/null || true
  echo "windows: the console tests on a Wine console FAILED or were skipped"
  rm -f "$report"
  exit 1
fi
rm -f "$report"
echo "windows: cross-built with mingw-w64, ran the suite under Wine: $summary;" \
  "the console tests passed on a Wine console"
