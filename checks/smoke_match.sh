#!/usr/bin/env bash
# A short match of orvant-engine through checks/match.py: four games of the minimax brain at
# depth 2 against Stockfish held to 1350 Elo at 0.05 s a move, two of the minimax brain
# against itself (depth 3 against depth 2) on a clock of 2 s + 0.05 s, so that both ways of
# timing are played, and two of the strong brain against itself on a clock of 2 s +
# 0.05 s, one of them at --elo 1200, which must never lose on time. Fails on an illegal or missing move, a crash or a loss on time of either
# engine, and unless pgn-extract reads every saved game whole and finds mate in exactly the
# games the referee ended by mate. One summary line; status 1 on any finding. Everything it
# makes is in a temporary folder, removed at the end.
#
#   checks/smoke_match.sh [BUILD_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
engine=$build/orvant-engine
export PATH=$PATH:/usr/games
for program in stockfish pgn-extract python3; do
  command -v "$program" > /dev/null || {
    echo "smoke match: $program is missing (setup/install_packages.sh ci)"
    exit 1
  }
done
[ -x "$engine" ] || {
  echo "smoke match: $engine is not built (cmake --workflow --preset default)"
  exit 1
}
work=$(mktemp -d /tmp/orvant-smoke-match-XXXXXX)
trap 'rm -rf "$work"' EXIT

findings=()
summaries=()
# play NAME GAMES MATCH_ARGUMENTS...: one match, its PGN held to pgn-extract.
play() {
  local name=$1 games=$2
  shift 2
  local pgn=$work/$name.pgn
  if ! python3 "$root/checks/match.py" --games "$games" --pgn "$pgn" --quiet "$@" \
    > "$work/$name.log" 2>&1; then
    findings+=("$name: $(tail -n 1 "$work/$name.log")")
  fi
  summaries+=("$name: $(grep '^match: ' "$work/$name.log" | sed 's/^match: //; s/;.*//')")
  if ! pgn-extract -o /dev/null "$pgn" > "$work/$name.pgn-extract" 2>&1 ||
    ! grep -q "^$games games matched out of $games\.$" "$work/$name.pgn-extract"; then
    findings+=("$name: pgn-extract did not read every game: $(grep -m 1 -i 'fail\|error' \
      "$work/$name.pgn-extract" || tail -n 1 "$work/$name.pgn-extract")")
  fi
  local mates said
  mates=$(pgn-extract -M -o /dev/null "$pgn" 2>&1 |
    sed -n 's/^\([0-9]*\) games\{0,1\} matched.*/\1/p')
  # The movetext is wrapped, so a result may stand on the line after its comment.
  said=$(tr '\n' ' ' < "$pgn" | { grep -o ' mates} \(1-0\|0-1\)' || true; } | wc -l)
  [ "${mates:-x}" = "$said" ] ||
    findings+=("$name: pgn-extract finds ${mates:-no} mates, the referee said $said")
}

play stockfish 4 --engine "orvant=$engine" --option orvant:Depth=2 \
  --engine "sf=$(command -v stockfish)" --option sf:UCI_LimitStrength=true \
  --option sf:UCI_Elo=1350 --movetime 0.05 --strict orvant --strict sf
play itself 2 --engine "depth3=$engine" --option depth3:Depth=3 \
  --engine "depth2=$engine" --option depth2:Depth=2 --tc 2+0.05 --strict depth3 --strict depth2
play strong 2 --engine "strong=$engine" --option strong:Brain=strong \
  --engine "weaker=$engine" --option weaker:Brain=strong --option weaker:UCI_LimitStrength=true \
  --option weaker:UCI_Elo=1200 --option weaker:Seed=1 --tc 2+0.05 --strict strong --strict weaker

if [ "${#findings[@]}" -gt 0 ]; then
  for finding in "${findings[@]}"; do
    echo "smoke match: $finding"
  done
  echo "smoke match: FOUND ${#findings[@]} faults"
  exit 1
fi
echo "smoke match: ${summaries[0]}; ${summaries[1]}; ${summaries[2]}; no illegal or missing move, crash or" \
  "loss on time, every game read whole by pgn-extract with its mates where the referee saw them"
