#!/usr/bin/env bash
# Short matches of orvant-engine against Debian's Stockfish in Debian's xboard, on a virtual
# display (xvfb-run): two games over the xboard protocol directly, two over UCI through
# xboard's own UCI adapter (-fUCI, which runs polyglot), and two of the strong brain
# (--brain strong) over the xboard protocol, one after the other. Every game
# must end with a result the rules give (mate or a draw), the saved PGN must be read to its
# end by pgn-extract, and neither engine may have made an illegal move or answered with an
# error. One summary line; status 1 on any finding. Everything it makes is in a temporary
# folder, removed at the end (xboard's settings file too: HOME points there).
#
#   checks/xboard_match.sh [BUILD_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Absolute, as xboard starts the engine in a folder of its own.
build=$(cd "${1:-$root/build}" && pwd)
engine=$build/orvant-engine
export PATH=$PATH:/usr/games
for program in xboard xvfb-run polyglot stockfish pgn-extract; do
  command -v "$program" > /dev/null || {
    echo "xboard match: $program is missing (setup/install_packages.sh ci)"
    exit 1
  }
done
[ -x "$engine" ] || {
  echo "xboard match: $engine is not built (cmake --workflow --preset default)"
  exit 1
}
work=$(mktemp -d /tmp/orvant-xboard-XXXXXX)
trap 'rm -rf "$work"' EXIT
# Six seconds a game for each side: short games that still give each side many moves.
seconds=6
games=2

# match NAME COMMAND [FIRST ENGINE OPTIONS...]: the games of one protocol, in a folder of its
# own, in a session of their own so that a match that overruns is ended whole (xvfb-run, its X
# server, xboard and the engines); xvfb-run's own temporary folder is made there too.
match() {
  local name=$1 command=$2
  shift 2
  mkdir -p "$work/$name/home"
  HOME="$work/$name/home" TMPDIR="$work/$name" setsid xvfb-run -a -e "$work/$name/xvfb.log" \
    xboard -fcp "$command" -fd "$work/$name" "$@" -scp stockfish -sd "$work/$name" -sUCI \
    -mg "$games" -tc "0:0$seconds" -inc 0 -xponder -sgf "$work/$name/games.pgn" -xexit \
    -debug -nameOfDebugFile "$work/$name/xboard.debug" > "$work/$name/xboard.log" 2>&1 &
}

# One match at a time: two xvfb-run -a started together may pick the same display, and one of
# them then never starts. Each match's session is ended if it is still running at its deadline.
limit=100
status=0
run_match() {
  local deadline=$((SECONDS + limit))
  match "$@"
  local session=$!
  while kill -0 "$session" 2> /dev/null && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.5
  done
  if kill -0 "$session" 2> /dev/null; then
    kill -- -"$session" 2> /dev/null || true
    status=1
  fi
  wait "$session" 2> /dev/null || status=1
}
run_match xboard "$engine"
run_match uci "$engine" -fUCI
run_match strong "$engine --brain strong"

findings=()
[ "$status" -eq 0 ] || findings+=("an xboard run did not finish in $limit s and was ended, or failed")
summary=()
for name in xboard uci strong; do
  pgn=$work/$name/games.pgn
  debug=$work/$name/xboard.debug
  if [ ! -s "$pgn" ]; then
    findings+=("$name: no games saved")
    continue
  fi
  results=$(grep -c '^\[Result "\(1-0\|0-1\|1/2-1/2\)"\]' "$pgn" || true)
  [ "$results" -eq "$games" ] || findings+=("$name: $results of $games games have a result")
  # How each game ended: xboard's adjudication or an engine's claim, each a rule's ending.
  endings=$(grep -o '{[^{}]*} \(1-0\|0-1\|1/2-1/2\|\*\)$' "$pgn" || true)
  while IFS= read -r ending; do
    [ -n "$ending" ] || continue
    case "$ending" in
      *[Cc]heckmate*|*mates*|*[Ss]talemate*|*repetition*|*50-move*|*fifty*|*"insufficient"*|*"Insufficient"*) ;;
      *) findings+=("$name: a game ended otherwise than by the rules: $ending") ;;
    esac
  done <<< "$endings"
  pgn-extract -o /dev/null "$pgn" > "$work/$name/pgn-extract.log" 2>&1 ||
    findings+=("$name: pgn-extract failed")
  grep -q "^$games games matched out of $games\.$" "$work/$name/pgn-extract.log" ||
    findings+=("$name: pgn-extract did not read every game: $(tail -n 1 "$work/$name/pgn-extract.log")")
  # What the engines said back: an illegal move, an error or a refused move of either.
  faults=$(grep -E '^[0-9]+ <(first|second).*(Illegal move|Error|illegal)' "$debug" || true)
  [ -z "$faults" ] || findings+=("$name: $(head -n 1 <<< "$faults")")
  grep -qi 'illegal' "$pgn" && findings+=("$name: the games name an illegal move")
  # That xboard started the strong brain, which offers itself as a choice of Brain.
  [ "$name" != strong ] || grep -q 'Brain -combo minimax /// \*strong' "$debug" ||
    findings+=("strong: the engine did not offer the strong brain")
  summary+=("$name $(grep -o '^\[Result "[^"]*"\]' "$pgn" | sed 's/.*"\(.*\)".*/\1/' | paste -sd, -)")
done

if [ "${#findings[@]}" -gt 0 ]; then
  for finding in "${findings[@]}"; do
    echo "xboard match: $finding"
  done
  echo "xboard match: FOUND ${#findings[@]} faults in $games+$games+$games games against Stockfish"
  exit 1
fi
echo "xboard match: $games games over the xboard protocol, $games over UCI (-fUCI, polyglot)" \
  "and $games of the strong brain over the xboard protocol" \
  "against Stockfish at $seconds s a game, results ${summary[*]}; all ended by the rules," \
  "read whole by pgn-extract, no illegal move or error, nothing left"
