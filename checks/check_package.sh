#!/usr/bin/env bash
# Builds the Debian package from the build folder, installs it on this machine, plays a short
# game with the installed orvant in a temporary folder, replays its saved game with the
# installed orvant-replay, finds the manual page, and removes the package again, also when a
# step fails. Needs root. One summary line; status 1 on any fault.
#
#   checks/check_package.sh [BUILD_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=$(mktemp -d /tmp/orvant-package-XXXXXX)
installed=no
cleanup() {
  if [ "$installed" = yes ]; then
    apt-get remove -y orvant > /dev/null 2>&1 || dpkg -r orvant > /dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

rm -f "$build"/orvant_*.deb
(cd "$build" && cpack -G DEB > "$work/cpack.log")
package=$(ls "$build"/orvant_*.deb)
export DEBIAN_FRONTEND=noninteractive
apt-get install -y "$package" > "$work/install.log" 2>&1
installed=yes

mkdir "$work/game" "$work/game/SaveGames" "$work/game/AITimings"
(cd "$work/game" && printf 'e2\ne4\nx\n' | /usr/games/orvant > out.txt)
saved=$(ls "$work"/game/SaveGames/*.xml)
grep -q "Game saved into:SaveGames/" "$work/game/out.txt"
orvant-replay --pgn "$saved" > "$work/game.pgn"
grep -q "^1\. e4 " "$work/game.pgn"
page=$(man -w 6 orvant)
for program in /usr/games/orvant /usr/games/orvant-d3 /usr/bin/orvant-bench /usr/bin/orvant-replay; do
  [ -x "$program" ]
done
apt-get remove -y orvant > /dev/null 2>&1
installed=no
[ ! -e /usr/games/orvant ]
echo "package: $(basename "$package") built, installed, played a game, replayed it," \
  "found $page, and removed"
