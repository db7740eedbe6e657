#!/usr/bin/env bash
# Runs the real programs in bad surroundings and checks that they cope: record folders missing
# or replaced by a file or a dangling link, a FIFO or a folder in place of a record or at a
# saved game's name, a full device, a file size limit, a saved game's name already taken, a
# file system without hard links (killed mid-save too), stale temporary files, standard input
# closed, empty or a folder, standard output closed, full, blocked or a pipe that closes early,
# a hang-up, termination or interrupt at each kind of wait and with input buffered, and the
# replay and the bench on endless or special input, the page written into links, FIFOs, devices
# and its own output, a stop during a long think, a FIFO swapped in at a saved game's name, an
# address-space limit, a saved game at the largest size the reader takes, a --records folder
# whose name holds control bytes, finished games, moves after a draw and XML the game never
# writes given to the resume and the replay, and a CPU quota on the bench's control group. After each: status 0, no hang, no partial file, no record
# reported as saved that was not, and a previous AI timing file intact where a new one could
# not be written. One line per case; status 1 if any case fails.
#
#   checks/bad_surroundings.sh [BUILD_FOLDER]
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
game="$build/orvant-d3"
bench="$build/orvant-bench"
replay="$build/orvant-replay"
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

# Builds a stand-in library from C source on standard input into $work/NAME.so; false (after
# saying so) where there is no C compiler.
stand_in() {
  if ! cc -shared -fPIC -o "$work/$1.so" -x c - -ldl 2> "$work/$1.log"; then
    skipped=$((skipped + 1))
    echo "skip $2: no C compiler for the stand-in library"
    return 1
  fi
}

# Waits up to $2 hundredths of a second for process $1 to end; false if it is still there.
ended_within() {
  local tick=0
  while kill -0 "$1" 2> /dev/null && [ $tick -lt "$2" ]; do
    sleep 0.01
    tick=$((tick + 1))
  done
  ! kill -0 "$1" 2> /dev/null
}

case_file_size_limit() {
  local f
  f=$(fresh)
  # The limit holds for the files the programs write; their output goes through pipes, which
  # it does not touch, so that what they say can be read.
  (cd "$f" && printf 'e2\ne4\nx\n' > in.txt &&
    bash -c "ulimit -f 0; exec '$game' < in.txt" 2>&1 | cat > out.txt
    echo "${PIPESTATUS[0]}" > status.txt)
  touch "$f/err.txt"
  local faults
  faults=$(common_faults "$f" 0)
  [ "$(grep -c "could not be saved into .*: File too large" "$f/out.txt")" = 2 ] ||
    faults+="not both records reported as too large "
  ls "$f"/SaveGames/* "$f"/AITimings/* > /dev/null 2>&1 && faults+="something was left "
  (cd "$f" && echo 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w' > position.txt &&
    bash -c "ulimit -f 0; exec '$bench' perft 3 < position.txt > results.txt" 2>&1 |
    cat > bench-err.txt
    echo "${PIPESTATUS[0]}" > bench-status.txt)
  [ "$(cat "$f/bench-status.txt")" = 1 ] || faults+="bench status $(cat "$f/bench-status.txt") "
  grep -q "cannot write the results: File too large" "$f/bench-err.txt" ||
    faults+="bench: $(head -c 100 "$f/bench-err.txt") "
  verdict "a file size limit of 0 for the game and the bench" "$faults"
}

case_signal_with_buffered_input() {
  local f
  f=$(fresh)
  yes l | head -n 100000 > "$f/in.txt"
  # The standard build, whose thinks make the buffered turns take seconds.
  (cd "$f" && exec "$build/orvant" < in.txt > out.txt 2> err.txt) &
  local runner=$!
  sleep 0.5
  kill -TERM $runner
  local faults=""
  ended_within $runner 100 || {
    faults+="still playing a second after the signal "
    kill -KILL $runner
  }
  wait $runner
  echo $? > "$f/status.txt"
  faults+=$(common_faults "$f" 1)
  grep -q "Game saved into:" "$f/out.txt" || faults+="no saved game reported "
  verdict "SIGTERM with 100,000 lines of input already piped" "$faults"
}

case_signal_while_output_blocked() {
  local f
  f=$(fresh)
  yes l | head -n 300 > "$f/in.txt"
  mkfifo "$f/pipe"
  (cd "$f" && exec "$game" < in.txt > pipe 2> err.txt) &
  local runner=$!
  exec 8< "$f/pipe"
  sleep 0.5 # the game has filled the pipe and waits to write more
  kill -TERM $runner
  cat <&8 > "$f/out.txt"
  exec 8<&-
  wait $runner
  echo $? > "$f/status.txt"
  local faults
  faults=$(common_faults "$f" 1)
  local line
  for line in "Game saved into:" "AI Timings saved into:" "press ENTER to exit"; do
    grep -q "$line" "$f/out.txt" || faults+="'$line' lost "
  done
  verdict "SIGTERM while the output pipe is full" "$faults"
}

case_signal_during_write_with_input_closed() {
  stand_in slowsync "standard input closed and a signal during a record's write" << 'EOF' || return
#define _GNU_SOURCE
#include <dlfcn.h>
#include <unistd.h>
int fsync(int fd) {
    static int (*real)(int);
    if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    sleep(1);
    return real(fd);
}
EOF
  local f
  f=$(fresh)
  (cd "$f" && LD_PRELOAD="$work/slowsync.so" exec "$game" <&- > out.txt 2> err.txt) &
  local runner=$!
  sleep 0.5 # within the saved game's fsync
  kill -TERM $runner
  wait $runner
  echo $? > "$f/status.txt"
  local faults
  faults=$(common_faults "$f" 1)
  grep -q "Game saved into:" "$f/out.txt" || faults+="$(grep -m1 "could not" "$f/out.txt") "
  verdict "standard input closed and a signal during a record's write" "$faults"
}

# A file system with neither hard links nor a rename that does not replace: the name is
# claimed and filled by a rename at once. A kill between the two leaves an empty claim, which
# a later game removes once it is stale.
case_no_hard_links_killed_between_claim_and_fill() {
  stand_in fatslow "a kill between a FAT claim and its fill" << 'EOF' || return
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>
int link(const char* a, const char* b) { (void)a; (void)b; errno = EPERM; return -1; }
int renameat2(int a, const char* b, int c, const char* d, unsigned e) {
    (void)a; (void)b; (void)c; (void)d; (void)e; errno = EINVAL; return -1;
}
int rename(const char* from, const char* to) {
    static int (*real)(const char*, const char*);
    if (!real) real = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    if (strstr(to, "ORVANT_moveset_")) sleep(2);
    return real(from, to);
}
EOF
  local f
  f=$(fresh)
  (cd "$f" && printf 'x\n' > in.txt && LD_PRELOAD="$work/fatslow.so" exec "$game" < in.txt \
    > out.txt 2> err.txt) &
  local runner=$!
  sleep 1
  kill -KILL $runner
  wait $runner 2> /dev/null
  local faults="" claims
  claims=$(find "$f/SaveGames" -name 'ORVANT_moveset_*.xml' -size 0 | wc -l)
  [ "$claims" = 1 ] || faults+="$claims empty claims after the kill "
  find "$f/SaveGames" -type f -exec touch -d '10 minutes ago' {} +
  play "$f" 'x\n' '< in.txt > out.txt'
  faults+=$(common_faults "$f" 1)
  [ -z "$(find "$f/SaveGames" -size 0)" ] || faults+="a stale claim stayed "
  verdict "a kill between a FAT claim and its fill, then another game" "$faults"
}

case_special_file_at_the_name() { # a name, the command that makes it
  local f
  f=$(fresh)
  local now second
  now=$(date +%s)
  for second in $(seq 0 60); do
    $2 "$f/SaveGames/ORVANT_moveset_$(date -d "@$((now + second))" +%Y-%m-%d__%H-%M_00%S).xml"
  done
  play "$f" 'x\n' '< in.txt > out.txt'
  local faults=""
  grep -q "Game saved into:SaveGames/ORVANT_moveset_.*-2\.xml" "$f/out.txt" ||
    faults+="not saved under the next name "
  find "$f/SaveGames" -mindepth 1 ! -type f -delete
  faults+=$(common_faults "$f" 1)
  verdict "$1 at the saved game's name" "$faults"
}

case_stale_temporaries() {
  local f
  f=$(fresh)
  local stale="$f/SaveGames/ORVANT_moveset_2026-01-01__00-00_0000.xml.tmp-abcDEF"
  local recent="$f/SaveGames/ORVANT_moveset_2026-01-01__00-00_0001.xml.tmp-ghiJKL"
  local linked="$f/SaveGames/ORVANT_moveset_2026-01-01__00-00_0002.xml.tmp-mnoPQR"
  local timings="$f/AITimings/AITimings.txt.tmp-stuVWX"
  local other="$f/SaveGames/notes.txt.tmp-yzABCD"
  local name
  for name in "$stale" "$recent" "$linked" "$timings" "$other"; do
    echo "part of a record" > "$name"
  done
  ln "$linked" "$f/kept-elsewhere"
  touch -d '10 minutes ago' "$stale" "$linked" "$timings" "$other"
  play "$f" 'x\n' '< in.txt > out.txt'
  local faults=""
  [ -e "$stale" ] && faults+="a stale temporary file stayed "
  [ -e "$timings" ] && faults+="a stale temporary timing file stayed "
  [ -e "$recent" ] || faults+="a recent one was removed "
  [ -e "$linked" ] || faults+="one with another link was removed "
  [ -e "$other" ] || faults+="another program's was removed "
  rm -f "$recent" "$linked" "$other"
  faults+=$(common_faults "$f" 1)
  verdict "stale temporary files of killed games" "$faults"
}

case_replay_and_bench_inputs() {
  local f
  f=$(fresh)
  mkfifo "$f/fifo"
  local faults="" status
  timeout 10 "$replay" "$f/fifo" > "$f/out.txt" 2> "$f/err.txt"
  status=$?
  { [ "$status" = 2 ] && grep -q "not a regular file" "$f/err.txt"; } ||
    faults+="replay of a FIFO: $status "
  timeout 10 "$replay" /dev/zero > "$f/out.txt" 2> "$f/err.txt"
  status=$?
  { [ "$status" = 2 ] && grep -q "not a regular file" "$f/err.txt"; } ||
    faults+="replay of /dev/zero: $status "
  timeout 30 "$bench" moves < /dev/zero > "$f/out.txt" 2> "$f/err.txt"
  status=$?
  { [ "$status" = 2 ] && grep -q "line 1 is longer than" "$f/err.txt"; } ||
    faults+="bench on /dev/zero: $status $(head -c 80 "$f/err.txt") "
  "$replay" --pgn "$root/tests/golden/king_captured.xml" > /dev/full 2> "$f/err.txt"
  status=$?
  { [ "$status" = 1 ] && grep -q "cannot write the output: No space" "$f/err.txt"; } ||
    faults+="replay into /dev/full: $status "
  "$replay" "$root/tests/golden/king_captured.xml" > /dev/full 2> "$f/err.txt"
  status=$?
  { [ "$status" = 1 ] && grep -q "cannot write the output: No space" "$f/err.txt"; } ||
    faults+="a long replay into /dev/full: $status $(head -c 80 "$f/err.txt") "
  "$replay" --fen "$root/tests/golden/king_captured.xml" >&- 2> "$f/err.txt"
  status=$?
  [ "$status" = 1 ] || faults+="replay with no standard output: $status "
  verdict "the replay on a FIFO, /dev/zero and a full device; the bench on /dev/zero" "$faults"
}

# A game of 30,000 turns, knights going out and back, replayed; its time is printed, and a
# time that grows with the square of the moves shows as far more than a few seconds.
# The default threads under a CPU quota: 2.5 processors on a group and 0.5 on the group below
# it, where the bench runs, give 1 thread; with the lower quota lifted, 3. In a group of the
# cgroup v1 cpu controller where the system mounts one, otherwise of cgroup v2.
case_cpu_quota() {
  local mount group="" kind added="" faults=""
  mount=$(awk '/ - cgroup / && $NF ~ /(^|,)cpu(,|$)/ { print $5; exit }' /proc/self/mountinfo)
  if [ -n "$mount" ] && mkdir -p "$mount/orvant-quota-$$/inner" 2>/dev/null; then
    kind="cgroup v1" group="$mount/orvant-quota-$$"
    echo 100000 > "$group/cpu.cfs_period_us" && echo 250000 > "$group/cpu.cfs_quota_us" &&
      echo 100000 > "$group/inner/cpu.cfs_period_us" &&
      echo 50000 > "$group/inner/cpu.cfs_quota_us" || kind=""
  elif grep -qw cpu /sys/fs/cgroup/cgroup.controllers 2>/dev/null &&
    mkdir -p "/sys/fs/cgroup/orvant-quota-$$" 2>/dev/null; then
    kind="cgroup v2" group="/sys/fs/cgroup/orvant-quota-$$"
    grep -qw cpu /sys/fs/cgroup/cgroup.subtree_control || added=yes
    { [ -z "$added" ] || echo +cpu > /sys/fs/cgroup/cgroup.subtree_control; } 2>/dev/null &&
      echo "250000 100000" > "$group/cpu.max" && mkdir "$group/inner" &&
      echo +cpu > "$group/cgroup.subtree_control" &&
      echo "50000 100000" > "$group/inner/cpu.max" || kind=""
  fi
  if [ -z "$kind" ]; then
    [ -n "$group" ] && rmdir "$group/inner" "$group" 2>/dev/null
    [ -n "$added" ] && echo -cpu > /sys/fs/cgroup/cgroup.subtree_control 2>/dev/null
    skipped=$((skipped + 1))
    echo "skip a CPU quota: this machine does not let us make a control group with one"
    return
  fi
  # The threads --help offers by default, run in the inner group.
  threads_shown() {
    bash -c 'echo $$ > "$1/cgroup.procs" && exec "$2" think --help' _ "$group/inner" "$bench" |
      sed -n 's/.*--threads INT:INT in \[1 - 64\]=\([0-9]*\).*/\1/p'
  }
  local bound lower upper
  bound=$(python3 -c 'import os; print(min(len(os.sched_getaffinity(0)), 16))')
  lower=$(threads_shown)
  if [ "$kind" = "cgroup v1" ]; then
    echo -1 > "$group/inner/cpu.cfs_quota_us"
  else
    echo "max 100000" > "$group/inner/cpu.max"
  fi
  upper=$(threads_shown)
  [ "$lower" = 1 ] || faults+="0.5 processors below 2.5 gave ${lower:-no} default threads "
  [ "$upper" = $((bound < 3 ? bound : 3)) ] ||
    faults+="2.5 processors gave ${upper:-no} default threads of $bound bound "
  rmdir "$group/inner" "$group" 2>/dev/null || faults+="the groups could not be removed "
  [ -n "$added" ] && echo -cpu > /sys/fs/cgroup/cgroup.subtree_control 2>/dev/null
  verdict "a CPU quota on the group and above it ($kind)" "$faults"
}

case_long_replay() {
  local f
  f=$(fresh)
  python3 - "$f/long.xml" << 'EOF'
import sys
cycle = [("(G,1)-(F,3)", "WHITE"), ("(G,8)-(F,6)", "BLACK"), ("(F,3)-(G,1)", "WHITE"),
         ("(F,6)-(G,8)", "BLACK")]
lines = ["<moveset>"]
for index in range(1, 30001):
    coordinates, side = cycle[(index - 1) % 4]
    lines += ["    <move>", f"        <coordinates>{coordinates}</coordinates>", "        <info>",
              f"            <moveindex>{index}</moveindex>", f"            <faction>{side}</faction>",
              "            <piecetype>KNIGHT</piecetype>", "        </info>", "    </move>"]
lines.append("</moveset>")
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
EOF
  local start end faults="" turns
  start=$(date +%s%N)
  "$replay" --fen "$f/long.xml" > "$f/out.txt" 2> "$f/err.txt" || faults+="status $? "
  end=$(date +%s%N)
  turns=$(wc -l < "$f/out.txt")
  [ "$turns" = 30000 ] || faults+="$turns positions "
  local milliseconds=$(((end - start) / 1000000))
  [ "$milliseconds" -lt 5000 ] || faults+="it took $milliseconds ms "
  verdict "a replay of 30,000 turns ($milliseconds ms)" "$faults"
}

# -o on a link, a FIFO, a device and the replay's own standard output: the page goes into
# what the name leads to, and no link or special file is replaced; -o naming the replayed
# game itself is refused and the game kept.
case_page_output_names() {
  local f
  f=$(fresh)
  local game="$f/game.xml" faults="" status
  cp "$root/tests/golden/king_captured.xml" "$game"
  "$replay" --html "$game" > "$f/expected.html"
  ln -s /proc/self/fd/1 "$f/own-output"
  "$replay" --html -o "$f/own-output" "$game" > "$f/redirected.html" 2> "$f/err.txt"
  status=$?
  [ "$status" = 0 ] || faults+="into its own output: status $status "
  [ -L "$f/own-output" ] || faults+="the link to its own output was replaced "
  cmp -s "$f/redirected.html" "$f/expected.html" || faults+="its redirected output lacks the page "
  echo "earlier page" > "$f/target.html"
  ln -s target.html "$f/link.html"
  "$replay" --html -o "$f/link.html" "$game" 2>> "$f/err.txt" || faults+="through a link: $? "
  [ -L "$f/link.html" ] || faults+="the link was replaced "
  cmp -s "$f/target.html" "$f/expected.html" || faults+="the link's file lacks the page "
  ln -s new.html "$f/dangling.html"
  "$replay" --html -o "$f/dangling.html" "$game" 2>> "$f/err.txt" || faults+="a dangling link: $? "
  { [ -L "$f/dangling.html" ] && cmp -s "$f/new.html" "$f/expected.html"; } ||
    faults+="a dangling link's name was not made "
  mkfifo "$f/page.fifo"
  timeout 10 cat "$f/page.fifo" > "$f/from-fifo.html" &
  local reader=$!
  timeout 10 "$replay" --html -o "$f/page.fifo" "$game" 2>> "$f/err.txt" || faults+="a FIFO: $? "
  kill $reader 2> /dev/null
  wait $reader
  [ -p "$f/page.fifo" ] || faults+="the FIFO was replaced "
  cmp -s "$f/from-fifo.html" "$f/expected.html" || faults+="the FIFO's reader lacks the page "
  if mknod "$f/null" c 1 3 2> /dev/null && mknod "$f/full" c 1 7 2> /dev/null; then
    "$replay" --html -o "$f/null" "$game" 2>> "$f/err.txt" || faults+="a device: $? "
    [ -c "$f/null" ] || faults+="the device was replaced "
    "$replay" --html -o "$f/full" "$game" 2> "$f/full-err.txt"
    status=$?
    { [ "$status" = 1 ] && [ -c "$f/full" ] && grep -q "No space left" "$f/full-err.txt"; } ||
      faults+="a full device: $status $(head -c 100 "$f/full-err.txt") "
  else
    faults+="no device nodes could be made "
  fi
  [ -s "$f/err.txt" ] && faults+="standard error: $(head -c 200 "$f/err.txt") "
  ln -s game.xml "$f/game-link.xml"
  local name
  for name in "$game" "$f/game-link.xml"; do
    "$replay" --html -o "$name" "$game" > /dev/null 2> "$f/own-err.txt"
    status=$?
    [ "$status" = 2 ] || faults+="-o $(basename "$name") naming its input: status $status "
  done
  cmp -s "$game" "$root/tests/golden/king_captured.xml" || faults+="the saved game was replaced "
  verdict "the page into a link, a FIFO, devices, its own output and its own input" "$faults"
}

# A stop signal 1.5 s into a think of many seconds ends it within a fraction of a second on
# every thread; the game ends as at a prompt with both records, and records no think.
case_signal_during_long_think() {  # threads
  local f
  f=$(fresh)
  mkfifo "$f/in"
  (cd "$f" && exec "$build/orvant" --depth 8 --threads "$1" --cache 64 < in > out.txt \
    2> err.txt) &
  local runner=$!
  exec 7> "$f/in"
  printf 'e2\ne4\n' >&7
  local tick=0
  while ! grep -q "Computer:Thinking" "$f/out.txt" 2> /dev/null && [ $tick -lt 1000 ]; do
    sleep 0.01
    tick=$((tick + 1))
  done
  sleep 1.5
  kill -TERM $runner
  local faults="" start end
  start=$(date +%s%N)
  ended_within $runner 300 || {
    faults+="still thinking 3 s after the signal "
    kill -KILL $runner
  }
  end=$(date +%s%N)
  wait $runner
  echo $? > "$f/status.txt"
  exec 7>&-
  faults+=$(common_faults "$f" 1)
  grep -q "Game saved into:" "$f/out.txt" || faults+="no saved game reported "
  grep -q "AI Timings saved into:" "$f/out.txt" || faults+="no AI timings reported "
  grep -q "computer done in" "$f/out.txt" && faults+="the cut think was reported done "
  grep -q "<aitime>" "$f"/AITimings/AITimings.txt 2> /dev/null &&
    faults+="the cut think was recorded "
  verdict "SIGTERM 1.5 s into a think at depth 8 on $1 threads (it ended $(((end - start) / 1000000)) ms after)" "$faults"
}

# A FIFO swapped in at the name between a look at the file and its opening: the stand-in
# library renames one over the saved game just before each open of it.
case_fifo_swapped_in() {
  stand_in swapfifo "a FIFO swapped in at a saved game's name" << 'CODE' || return
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
static void swap(const char* path) {
    const char* target = getenv("SWAP_TARGET");
    if (target && path && strcmp(path, target) == 0) {
        char fifo[4096];
        snprintf(fifo, sizeof fifo, "%s.fifo", target);
        mkfifo(fifo, 0600);
        rename(fifo, target);
    }
}
#define OPEN_LIKE(name)                                                                  \
    int name(const char* path, int flags, ...) {                                       \
        static int (*real)(const char*, int, ...);                                     \
        if (!real) real = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, #name);     \
        va_list rest;                                                                  \
        va_start(rest, flags);                                                         \
        int mode = va_arg(rest, int);                                                  \
        va_end(rest);                                                                  \
        swap(path);                                                                    \
        return real(path, flags, mode);                                                \
    }
OPEN_LIKE(open)
OPEN_LIKE(open64)
FILE* fopen(const char* path, const char* mode) {
    static FILE* (*real)(const char*, const char*);
    if (!real) real = (FILE * (*)(const char*, const char*)) dlsym(RTLD_NEXT, "fopen");
    swap(path);
    return real(path, mode);
}
FILE* fopen64(const char* path, const char* mode) { return fopen(path, mode); }
CODE
  local f
  f=$(fresh)
  local faults="" status program
  for program in "$replay" "$game --resume"; do
    cp "$root/tests/golden/king_captured.xml" "$f/swapped.xml"
    (cd "$f" && SWAP_TARGET="$f/swapped.xml" LD_PRELOAD="$work/swapfifo.so" timeout 10 \
      $program "$f/swapped.xml" < /dev/null > out.txt 2> err.txt)
    status=$?
    { [ "$status" = 2 ] && grep -q "not a regular file" "$f/err.txt"; } ||
      faults+="$(basename "${program%% *}"): status $status $(head -c 100 "$f/err.txt") "
    rm -f "$f/swapped.xml"
  done
  verdict "a FIFO swapped in at the name just before the replay's and the game's open" "$faults"
}

# Under an address-space limit, files the reader takes or refuses end with status 2 at worst,
# never with an abort; a file of line ends is refused as what it is.
case_memory_limit() {
  local f
  f=$(fresh)
  python3 "$root/checks/reader_memory.py" --make "$f" > /dev/null
  local faults="" status name program
  for name in largest.xml line-ends.xml; do
    for program in "$replay --fen" "$game --resume"; do
      (cd "$f" && ulimit -v 409600 && exec $program "$name" < /dev/null > /dev/null 2> err.txt)
      status=$?
      if [ "$status" != 0 ] && ! { [ "$status" = 2 ] && [ -s "$f/err.txt" ]; }; then
        faults+="$(basename "${program%% *}") on $name: status $status $(head -c 80 "$f/err.txt") "
      fi
      if [ "$name" = line-ends.xml ] && ! grep -q "not well-formed XML" "$f/err.txt"; then
        faults+="$(basename "${program%% *}") on $name: $(head -c 80 "$f/err.txt") "
      fi
    done
  done
  verdict "the largest saved game and 64 MB of line ends under a 400 MB address-space limit" "$faults"
}

# A game resumed from a saved game just short of the largest the reader takes ends before its
# own saved game could outgrow it, and that one can be resumed again.
case_saved_game_at_its_largest() {
  local f
  f=$(fresh)
  python3 "$root/checks/reader_memory.py" --make "$f" > /dev/null
  play "$f" 'l\nl\nl\nx\n' '--resume largest.xml < in.txt > out.txt'
  rm "$f/largest.xml" "$f/line-ends.xml"
  local faults saved status
  saved=$(ls "$f"/SaveGames/*.xml 2> /dev/null | head -n 1)
  if [ -n "$saved" ]; then
    "$replay" --fen "$saved" > /dev/null 2> "$f/replay-err.txt"
    status=$?
    [ "$status" = 0 ] || faults+="its saved game is refused: $(head -c 100 "$f/replay-err.txt") "
  fi
  faults+=$(common_faults "$f" 1)
  verdict "a game resumed from a saved game at the reader's limit" "$faults"
}

# A termination during the page's write removes its temporary file.
case_signal_during_page_write() {
  [ -f "$work/slowsync.so" ] || return
  local f
  f=$(fresh)
  LD_PRELOAD="$work/slowsync.so" "$replay" --html -o "$f/page.html" \
    "$root/tests/golden/king_captured.xml" 2> "$f/err.txt" &
  local runner=$!
  sleep 0.5 # within the page's fsync
  kill -TERM $runner
  wait $runner
  local status=$? faults=""
  [ "$status" = 143 ] || faults+="status $status "
  rm -r "$f/err.txt" "$f/SaveGames" "$f/AITimings"
  [ -z "$(ls "$f")" ] || faults+="left: $(ls "$f" | tr '\n' ' ')"
  verdict "SIGTERM during the page's write" "$faults"
}

# --records naming a folder whose name holds control bytes, made and under a regular file: the
# record lines show the name escaped, and name the records that were written.
case_records_name_with_control_bytes() {
  local f name faults="" status
  f=$(fresh bare)
  name=$(printf 'c\033[2Jx\007y')
  touch "$f/$name-file"
  local where line
  for where in "$name" "$name-file/sub"; do
    (cd "$f" && printf 'x\n' | timeout 30 "$game" --records "$where" > out.txt 2> err.txt)
    status=$?
    [ "$status" = 0 ] || faults+="status $status "
    [ -s "$f/err.txt" ] && faults+="standard error: $(head -c 100 "$f/err.txt" | cat -v) "
    faults+=$(python3 "$check" "$f/$where" --output "$f/out.txt" --records "$where" |
      head -n 3 | cat -v | tr '\n' ' ')
    if [ "$where" = "$name" ]; then
      line='Game saved into:c\\x1B\[2Jx\\x07y/SaveGames/'
    else
      line='The folder c\\x1B\[2Jx\\x07y-file/sub/SaveGames/ cannot be made'
    fi
    grep -q "$line" "$f/out.txt" || faults+="no line '$line' "
  done
  [ "$(ls "$f/$name/SaveGames" | wc -l)" = 1 ] || faults+="no saved game in the folder "
  verdict "--records naming a folder with control bytes, made and under a file" "$faults"
}

# Saved games that the game could not go on from or never writes, through the resume and the
# replay: a finished game, a move after a draw and XML the game never writes are refused with
# status 2 and one line, before anything is shown or saved; the replay shows a finished game.
case_resume_refused() {
  local f
  f=$(fresh)
  python3 - "$f" "$root/tests/golden/x_after_one_move.xml" << 'EOF2'
import sys
folder, golden = sys.argv[1], open(sys.argv[2], "rb").read()
def saved(moves, rules=True):
    lines = ["<moveset>"] + (["    <rules>standard</rules>"] if rules else [])
    for index, (coordinates, side, piece) in enumerate(moves, start=1):
        lines += ["    <move>", f"        <coordinates>{coordinates}</coordinates>",
                  "        <info>", f"            <moveindex>{index}</moveindex>",
                  f"            <faction>{side}</faction>",
                  f"            <piecetype>{piece}</piecetype>", "        </info>", "    </move>"]
    return ("\n".join(lines + ["</moveset>"]) + "\n").encode()
knights = [("(G,1)-(F,3)", "WHITE", "KNIGHT"), ("(G,8)-(F,6)", "BLACK", "KNIGHT"),
           ("(F,3)-(G,1)", "WHITE", "KNIGHT"), ("(F,6)-(G,8)", "BLACK", "KNIGHT")] * 2
files = {
    "over-mate.xml": saved([("(F,2)-(F,3)", "WHITE", "PAWN"), ("(E,7)-(E,5)", "BLACK", "PAWN"),
                            ("(G,2)-(G,4)", "WHITE", "PAWN"), ("(D,8)-(H,4)", "BLACK", "QUEEN")]),
    "over-repeated.xml": saved(knights),
    "bad-after-draw.xml": saved(knights + [("(E,2)-(E,4)", "WHITE", "PAWN")]),
    "bad-mark.xml": b"\xef\xbb\xbf" + golden,
    "bad-reference.xml": golden.replace(b"(E,2)-(E,4)", b"(&#69;,2)-(E,4)"),
    "bad-cdata.xml": golden.replace(b"(E,2)-(E,4)", b"<![CDATA[(E,2)-(E,4)]]>"),
    "bad-comment.xml": golden.replace(b"    <move>", b"    <!-- e4 -->\n    <move>", 1),
}
for name, text in files.items():
    open(f"{folder}/{name}", "wb").write(text)
EOF2
  local faults="" name status
  for name in "$f"/over-*.xml "$f"/bad-*.xml; do
    (cd "$f" && printf 'e2\ne4\nx\n' | timeout 30 "$game" --resume "$name" > out.txt 2> err.txt)
    status=$?
    { [ "$status" = 2 ] && [ ! -s "$f/out.txt" ] && [ "$(wc -l < "$f/err.txt")" = 1 ]; } ||
      faults+="resume of $(basename "$name"): status $status $(head -c 100 "$f/err.txt") "
    timeout 30 "$replay" --fen "$name" > /dev/null 2> "$f/err.txt"
    status=$?
    case "$name" in
      */over-*) [ "$status" = 0 ] || faults+="replay of $(basename "$name"): status $status " ;;
      *) { [ "$status" = 2 ] && [ "$(wc -l < "$f/err.txt")" = 1 ]; } ||
        faults+="replay of $(basename "$name"): status $status " ;;
    esac
  done
  [ -z "$(find "$f/SaveGames" "$f/AITimings" -mindepth 1)" ] || faults+="a record was written "
  verdict "finished games, a move after a draw and XML the game never writes, resumed and replayed" "$faults"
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
case_file_size_limit
case_signal_with_buffered_input
case_signal_while_output_blocked
case_signal_during_write_with_input_closed
case_no_hard_links_killed_between_claim_and_fill
case_special_file_at_the_name "a FIFO" mkfifo
case_special_file_at_the_name "a folder" mkdir
case_stale_temporaries
case_page_output_names
case_signal_during_long_think 1
case_signal_during_long_think 16
case_fifo_swapped_in
case_memory_limit
case_saved_game_at_its_largest
case_signal_during_page_write
case_replay_and_bench_inputs
case_long_replay
case_records_name_with_control_bytes
case_resume_refused
case_cpu_quota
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
