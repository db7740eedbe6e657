#!/usr/bin/env bash
# orvant-replay's HTML pages in Debian's Chromium, headless, through playwright-core from npm
# at the version tests/browser/package-lock.json pins (npm checks it against the lock file's
# hash; no browser is downloaded). The npm package and the pages go into BUILD_FOLDER/
# browser-test; the screenshots of each game's last position stay there. One summary line;
# status 1 on any fault.
#
#   checks/browser_test.sh [BUILD_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=$build/browser-test
mkdir -p "$work"
cp "$root/tests/browser/package.json" "$root/tests/browser/package-lock.json" \
  "$root/tests/browser/page_test.mjs" "$work/"
(cd "$work" && npm ci --no-audit --no-fund --loglevel=error > npm.log 2>&1) || {
  cat "$work/npm.log"
  echo "browser: npm could not install playwright-core"
  exit 1
}
(cd "$work" && node page_test.mjs "$build/orvant-replay" "$root/tests/golden" "$work")
