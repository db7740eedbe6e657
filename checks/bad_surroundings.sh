#!/usr/bin/env bash
# Runs the real game in bad surroundings and checks that it copes: record folders missing or
# replaced by a file or a dangling link, a FIFO or a folder in place of a record, a full
# device, a saved game's name already taken, standard input closed, empty or a folder,
# standard output closed, full or a pipe that closes early, and a hang-up, termination or
# interrupt at each kind of wait. After each: status 0, no hang, no partial file, no record
# reported as saved that was not, and a previous AI timing file intact where a new one could
# not be written. One line per case; status 1 if any case fails.
#
#   checks/bad_surroundings.sh [BUILD_FOLDER]
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
game="$build/orvant-d3"
check="$root/checks/check_records.py"
work=$(mktemp -d /tmp/orvant-surroundings-XXXXXX)
trap 'umount "$work"/full 2>/dev/null; rm -rf "$work"' EXIT
cases=0
failures=0
skipped=0

# A fresh folder for one case, with both record folders unless told otherwise.
fresh() {
  local folder="$work/case$cases"
  mkdir -p "$folder"
  if [ "${1:-}" != bare ]; then
    mkdir "$folder/SaveGames" "$folder/AITimings"
  fi
  echo "$folder"
}

verdict() {  # name, then the faults found ("" when none)
  cases=$((cases + 1))
  if [ -z "$2" ]; then
    echo "ok   $1"
  else
    failures=$((failures + 1))
    echo "FAIL $1: $2"
  fi
}

# Runs the game in $1 with input $2; the rest are redirections as words for bash.
play() {
  local folder=$1 input=$2
  shift 2
  (cd "$folder" && printf '%b' "$input" > in.txt &&
    eval "timeout 30 '$game' $* ; echo \$? > status.txt") 2> "$folder/err.txt"
}

# The common checks: status 0, nothing on standard error, whole records, truthful lines.
common_faults() {
  local folder=$1 expect=${2:-}
  local status
  status=$(cat "$folder/status.txt" 2>/dev/null)
  [ "$status" = 0 ] || { echo "exit status ${status:-none}"; return; }
  [ -s "$folder/err.txt" ] && { echo "standard error: $(head -c 200 "$folder/err.txt")"; return; }
  local output=()
  [ -f "$folder/out.txt" ] && output=(--output "$folder/out.txt")
  python3 "$check" "$folder" ${expect:+--expect-saved "$expect"} "${output[@]}" | head -n 3 |
    tr '\n' ' '
}

case_missing_folders() {
  local f
  f=$(fresh bare)
  play "$f" 'e2\ne4\nx\n' '< in.txt > out.txt'
  local faults
  faults=$(common_faults "$f")
  [ -e "$f/SaveGames" ] || [ -e "$f/AITimings" ] && faults+="a folder was created "
  grep -q "saved into:" "$f/out.txt" && faults+="a save was reported "
  verdict "record folders missing" "$faults"
}

case_file_in_place_of_folders() {
  local f
  f=$(fresh bare)
  echo "not a folder" > "$f/SaveGames"
  echo "not a folder" > "$f/AITimings"
  play "$f" 'x\n' '< in.txt > out.txt'
  local faults
  faults=$(common_faults "$f")
  [ "$(cat "$f/SaveGames")" = "not a folder" ] || faults+="SaveGames changed "
  grep -q "The game could not be saved into SaveGames/.*: Not a directory" "$f/out.txt" ||
    faults+="no report for the saved game "
  verdict "regular files in place of the folders" "$faults"
}

case_dangling_links_for_folders() {
  local f
  f=$(fresh bare)
  ln -s "$f/nowhere1" "$f/SaveGames"
  ln -s "$f/nowhere2" "$f/AITimings"
  play "$f" 'x\n' '< in.txt > out.txt'
  local faults
  faults=$(common_faults "$f")
  [ -e "$f/nowhere1" ] || [ -e "$f/nowhere2" ] && faults+="something made through a link "
  [ "$(grep -c "could not be saved" "$f/out.txt")" = 2 ] || faults+="not both reported "
  verdict "dangling links in place of the folders" "$faults"
}

# Something other than a regular file in place of the AI timing file: reported, left as it is.
case_special_timings() {  # a name, the command that makes it, its test operator, the reason
  local f
  f=$(fresh)
  $2 "$f/AITimings/AITimings.txt"
  play "$f" 'x\n' '< in.txt > out.txt'
  local faults
  faults=$(common_faults "$f" 1)
  [ "$3" "$f/AITimings/AITimings.txt" ] || faults+="it was replaced "
  grep -q "AITimings.txt: $4" "$f/out.txt" || faults+="not reported "
  verdict "$1 in place of the AI timing file" "$faults"
}

case_full_device() {
  local f
  f=$(fresh bare)
  mkdir "$f/full"
  ln -s full/SaveGames "$f/SaveGames"
  ln -s full/AITimings "$f/AITimings"
  if ! mount -t tmpfs -o size=64k tmpfs "$f/full" 2>/dev/null; then
    skipped=$((skipped + 1))
    echo "skip a full device: this machine does not let us mount a small tmpfs"
    return
  fi
  mkdir "$f/full/SaveGames" "$f/full/AITimings"
  echo "the previous run's timings" > "$f/full/AITimings/AITimings.txt"
  head -c 100000 /dev/zero > "$f/full/filler" 2>/dev/null
  local moves
  moves=$(for i in $(seq 150); do printf 'l\\n'; done)
  play "$f" "$moves" '< in.txt > out.txt'
  local faults=""
  grep -q "could not be saved" "$f/out.txt" || faults+="no failure on a full device "
  if [ "$(cat "$f/full/AITimings/AITimings.txt")" = "the previous run's timings" ]; then
    rm "$f/full/AITimings/AITimings.txt"  # kept as it was; the checks below are for new files
  elif ! grep -q "AI Timings saved into:" "$f/out.txt"; then
    faults+="previous timings lost "
  fi
  faults+=$(common_faults "$f")
  umount "$f/full"
  verdict "a full device" "$faults"
}

case_name_taken() {
  local f
  f=$(fresh)
  # The names of the coming minute are taken, so the save collides whenever it happens.
  local now second earlier=()
  now=$(date +%s)
  for second in $(seq 0 60); do
    earlier+=("$f/SaveGames/ORVANT_moveset_$(date -d "@$((now + second))" +%Y-%m-%d__%H-%M_00%S).xml")
    echo "an earlier game" > "${earlier[-1]}"
  done
  play "$f" 'x\n' '< in.txt > out.txt'
  local faults="" name
  for name in "${earlier[@]}"; do
    [ "$(cat "$name")" = "an earlier game" ] || faults+="an earlier game was changed "
  done
  rm "${earlier[@]}"
  ls "$f"/SaveGames/*-2.xml > /dev/null 2>&1 || faults+="no numbered name "
  faults+=$(common_faults "$f" 1)
  verdict "the saved game's name already taken" "$faults"
}

# A file system without hard links, such as FAT, refuses link(); a stand-in library makes it
# refuse here too, and the saved game must still take a free name and never replace one.
case_no_hard_links() {
  local f
  f=$(fresh)
  printf '#include <errno.h>\nint link(const char* a, const char* b) { (void)a; (void)b; errno = EPERM; return -1; }\n' > "$work/nolink.c"
  if ! cc -shared -fPIC -o "$work/nolink.so" "$work/nolink.c" 2> /dev/null; then
    skipped=$((skipped + 1))
    echo "skip a file system without hard links: no C compiler for the stand-in library"
    return
  fi
  play "$f" 'x\n' "< in.txt > out.txt" > /dev/null
  local first
  first=$(ls "$f/SaveGames")
  (cd "$f" && printf 'x\n' > in.txt && LD_PRELOAD="$work/nolink.so" timeout 30 "$game" < in.txt \
    > out2.txt 2> err2.txt; echo $? > status2.txt)
  local faults
  faults=$(common_faults "$f" 2)
  [ "$(cat "$f/status2.txt")" = 0 ] || faults+="exit status $(cat "$f/status2.txt") "
  [ -s "$f/err2.txt" ] && faults+="standard error: $(head -c 100 "$f/err2.txt") "
  grep -q "Game saved into:SaveGames/" "$f/out2.txt" || faults+="not saved "
  [ "$(ls "$f/SaveGames" | wc -l)" = 2 ] || faults+="not two saved games "
  [ -f "$f/SaveGames/$first" ] || faults+="the first game is gone "
  verdict "a file system without hard links" "$faults"
}

case_input() {  # a name, and the redirection of standard input
  local f
  f=$(fresh)
  play "$f" '' "$2 > out.txt"
  verdict "standard input $1" "$(common_faults "$f" 1)"
}

case_output() {  # a name, and how standard output is given
  local f
  f=$(fresh)
  play "$f" 'e2\ne4\nx\n' "$2"
  local faults
  faults=$(common_faults "$f" 1)
  grep -q "</moveset>" "$f"/SaveGames/*.xml || faults+="no saved game "
  verdict "standard output $1" "$faults"
}

# Starts the game on a FIFO, waits until its output holds $3, then sends signal $2.
case_signal() {  # a name, the signal, the text to wait for, the input typed first
  local f
  f=$(fresh)
  mkfifo "$f/in"
  (cd "$f" && timeout 30 "$game" < in > out.txt 2> err.txt; echo $? > status.txt) &
  local runner=$!
  exec 7> "$f/in"
  printf '%b' "$4" >&7
  local tick=0
  while ! grep -q "$3" "$f/out.txt" 2>/dev/null && [ $tick -lt 1000 ]; do
    sleep 0.01
    tick=$((tick + 1))
  done
  pkill "-$2" -f "^$game\$" 2>/dev/null || pkill "-$2" -x orvant-d3
  wait $runner
  exec 7>&-
  verdict "SIG$2 $1" "$(common_faults "$f" 1)"
}

case_missing_folders
case_file_in_place_of_folders
case_dangling_links_for_folders
case_special_timings "a FIFO" mkfifo -p "not a regular file"
case_special_timings "a folder" mkdir -d "Is a directory"
case_full_device
case_name_taken
case_no_hard_links
case_input "closed" "<&-"
case_input "from /dev/null" "< /dev/null"
case_input "a folder" "< /"
case_output "closed" "< in.txt >&-"
case_output "full" "< in.txt > /dev/full"
case_output "a pipe closed early" "< in.txt | (sleep 0.1; true)"
for signal in HUP TERM INT; do
  case_signal "at the first prompt" "$signal" "Enter the piece to move:" ""
  case_signal "after a move, during the think" "$signal" "Move Count #2" 'e2\ne4\n'
  case_signal "at the closing pause" "$signal" "press ENTER" 'x\n'
done

echo "bad surroundings: $cases cases tried, $skipped skipped, $failures failed"
[ "$failures" -eq 0 ]
