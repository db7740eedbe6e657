#!/usr/bin/env bash
# Builds the Debian package (packaging/build_package.sh), holds it to lintian (any error or
# warning is a fault), installs it on this machine, plays a short game with the installed
# orvant in a temporary folder, replays its saved game with the installed orvant-replay, finds
# the manual pages, and removes the package again, also when a step fails. Needs root. One
# summary line; status 1 on any fault.
#
#   checks/check_package.sh [BUILD_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-package}
work=$(mktemp -d /tmp/orvant-package-XXXXXX)
installed=no
cleanup() {
  if [ "$installed" = yes ]; then
    apt-get remove -y orvant > /dev/null 2>&1 || dpkg -r orvant > /dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

package=$("$root/packaging/build_package.sh" "$build")
# lintian refuses to be run as root without this, and its findings are what matter here.
# Its temporary files go into the scratch folder too, as it leaves some behind in /tmp.
TMPDIR="$work" lintian --allow-root --fail-on error,warning "$package" > "$work/lintian.log" 2>&1 || {
  cat "$work/lintian.log"
  echo "package: lintian FOUND errors or warnings in $(basename "$package")"
  exit 1
}
findings=$(grep -c '^[EW]: ' "$work/lintian.log" || true)

export DEBIAN_FRONTEND=noninteractive
apt-get install -y "$package" > "$work/install.log" 2>&1
installed=yes

mkdir "$work/game" "$work/game/SaveGames" "$work/game/AITimings"
(cd "$work/game" && printf 'e2\ne4\nx\n' | /usr/games/orvant > out.txt)
saved=$(ls "$work"/game/SaveGames/*.xml)
grep -q "Game saved into:SaveGames/" "$work/game/out.txt"
/usr/games/orvant-replay --pgn "$saved" > "$work/game.pgn"
grep -q "^1\. e4 " "$work/game.pgn"
/usr/games/orvant-bench perft 2 <<< 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w' |
  grep -qx 400
printf 'uci\nposition startpos moves e2e4\ngo depth 2\n' | /usr/games/orvant-engine |
  grep -q '^bestmove [a-h][78][a-h][5-8]'
grep -qx orvant-engine /usr/share/games/plugins/xboard/orvant-engine.eng
pages=""
for page in "6 orvant" "6 orvant-d3" "1 orvant-replay" "1 orvant-bench" "6 orvant-engine"; do
  # shellcheck disable=SC2086
  pages+="$(basename "$(man -w $page)") "
done
apt-get remove -y orvant > /dev/null 2>&1
installed=no
[ ! -e /usr/games/orvant ]
echo "package: $(basename "$package") built, $findings lintian errors or warnings, installed," \
  "played a game, replayed it, asked orvant-engine for a move, found ${pages% }, and removed"
