#!/usr/bin/env bash
# orvant-replay's page script, tools/replay/page.js, held to ESLint at the version that
# checks/lint_page/package-lock.json pins (npm checks it against the lock file's hash), with
# the settings of checks/lint_page/eslint.config.mjs. The npm packages go into
# BUILD_FOLDER/lint-page. One summary line; status 1 on any finding.
#
#   checks/lint_page_script.sh [BUILD_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "${1:-$root/build}"
build=$(cd "${1:-$root/build}" && pwd)
work=$build/lint-page
script=tools/replay/page.js
mkdir -p "$work"
cp "$root/checks/lint_page/package.json" "$root/checks/lint_page/package-lock.json" \
  "$root/checks/lint_page/eslint.config.mjs" "$work/"
(cd "$work" && npm ci --no-audit --no-fund --loglevel=error > npm.log 2>&1) || {
  cat "$work/npm.log"
  echo "lint: npm could not install ESLint"
  exit 1
}
version=$(cd "$work" && node_modules/.bin/eslint --version)
# The script goes in on standard input under its own name, so that the settings' folder is
# the base of the check wherever the tree is.
if (cd "$work" && node_modules/.bin/eslint --max-warnings 0 --stdin \
      --stdin-filename "$script" < "$root/$script"); then
  echo "lint: ESLint $version on $script, no findings"
else
  echo "lint: ESLint $version on $script, findings above"
  exit 1
fi
