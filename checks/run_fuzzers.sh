#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang with the sanitizers) and runs each for
# a bounded time on a copy of its seed corpus, with the token dictionary. Any crash, sanitizer
# report, leak or time-out is a finding: the fuzzer's input is kept in the temporary folder
# named in the output and the script exits with status 1. One summary line per target.
#
#   checks/run_fuzzers.sh [SECONDS_PER_TARGET]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

cmake --preset fuzz > /dev/null
cmake --build --preset fuzz --target orvant-fuzz-game orvant-fuzz-positions orvant-fuzz-replay \
  orvant-fuzz-chess orvant-fuzz-engine orvant-fuzz-pgn \
  > /dev/null

work=$(mktemp -d /tmp/orvant-fuzz-XXXXXX)
status=0
for target in game positions replay chess engine pgn; do
  corpus="$work/$target-corpus"
  cp -r "tests/fuzz/${target}_corpus" "$corpus"
  log="$work/$target.log"
  # The corpus is named relative to the working folder, which a target must leave as it is.
  if (cd "$work" && "$OLDPWD/build-fuzz/orvant-fuzz-$target" -max_total_time="$seconds" \
        -timeout=20 -rss_limit_mb=2048 -max_len=8192 -dict="$OLDPWD/tests/fuzz/orvant.dict" \
        -print_final_stats=1 "$target-corpus") > "$log" 2>&1 &&
    ! ls -d /dev/shm/orvant-fuzz-"$target"-* /tmp/orvant-fuzz-"$target"-* > /dev/null 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: orvant-fuzz-$target ran $runs inputs in $seconds s, no finding, nothing left"
  else
    status=1
    # A sanitizer's report ends the target without its exit handlers.
    rm -rf /dev/shm/orvant-fuzz-"$target"-* /tmp/orvant-fuzz-"$target"-*
    tail -n 40 "$log"
    echo "fuzz: orvant-fuzz-$target FOUND a fault; its log and input are in $work"
  fi
done
[ "$status" -eq 0 ] && rm -rf "$work"
exit "$status"
