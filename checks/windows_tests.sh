#!/usr/bin/env bash
# Cross-builds the game, the bench tool and the tests for Windows with mingw-w64 and runs the
# whole test suite under Wine, in a Wine prefix of its own whose server stays up for the run
# (without it every test pays Wine's start-up) and is stopped at the end, also when a step
# fails. One summary line; status 1 when a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
WINEPREFIX=$(mktemp -d /tmp/orvant-wine-XXXXXX)
export WINEPREFIX WINEDEBUG=-all
trap 'wineserver -k 2> /dev/null || true; rm -rf "$WINEPREFIX"' EXIT
wineserver -p
wine wineboot -i > /dev/null 2>&1
cmake/windows_deps.sh
cmake --workflow --preset windows > build-windows-tests.log 2>&1 || {
  tail -n 60 build-windows-tests.log
  echo "windows: the cross-build or a test under Wine FAILED (build-windows-tests.log)"
  exit 1
}
summary=$(grep -E "tests passed" build-windows-tests.log)
echo "windows: cross-built with mingw-w64, ran the suite under Wine: $summary"
