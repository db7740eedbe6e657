#!/usr/bin/env bash
# A fresh Debian machine: a minimal Debian of this machine's release, made with debootstrap
# (minbase) from the mirror apt uses, with /proc, /dev and /dev/pts mounted for it, and a clean
# clone of this checkout's HEAD copied in. There the README's two commands run exactly as the
# README writes them, as root, with nothing installed beforehand: the play command must reach
# the game's first prompt with piped input and end with both records, the test command must
# pass. Everything is unmounted and removed afterwards, also when a step fails. Needs root. One
# summary line with each step's time; status 1 on any fault.
#
#   checks/fresh_machine.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d /tmp/orvant-fresh-XXXXXX)
target=$work/debian
cleanup() {
  for point in dev/pts dev proc; do
    if mountpoint -q "$target/$point" 2> /dev/null; then
      umount "$target/$point" || umount -l "$target/$point" || true
    fi
  done
  if findmnt -rn -o TARGET | grep -q "^$target"; then
    echo "fresh machine: something is still mounted in $target; it is left there" >&2
    return
  fi
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT

# The README's commands: the indented line after each heading.
command_after() {
  awk -v heading="$1" '$0 == heading { found = 1; next } found && /^    / { sub(/^    /, ""); print; exit }' \
    "$root/README.md"
}
play=$(command_after "## Build and play")
tests=$(command_after "## Build and run every test")
[ -n "$play" ] && [ -n "$tests" ] || {
  echo "fresh machine: the README's two commands were not found"
  exit 1
}

. /etc/os-release
mirror=$(apt-cache policy | awk -v suite="$VERSION_CODENAME/main" '$3 == suite { print $2; exit }')
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian

seconds() { date +%s; }
step_start=$(seconds)
debootstrap --variant=minbase "$VERSION_CODENAME" "$target" "$mirror" > "$work/debootstrap.log" 2>&1 || {
  tail -n 30 "$work/debootstrap.log"
  echo "fresh machine: debootstrap FAILED"
  exit 1
}
made=$(($(seconds) - step_start))
cp /etc/resolv.conf "$target/etc/resolv.conf"
mount -t proc proc "$target/proc"
mount --bind /dev "$target/dev"
mount --bind /dev/pts "$target/dev/pts"
git clone --quiet "$root" "$target/root/orvant"

in_machine() { # COMMAND LOG
  chroot "$target" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd /root/orvant && $1" > "$2" 2>&1
}

step_start=$(seconds)
if ! in_machine "printf 'e2\\ne4\\nx\\n\\n' | $play" "$work/play.log" ||
  ! grep -q "HUMAN 1 :Enter the piece to move:" "$work/play.log" ||
  ! ls "$target"/root/orvant/SaveGames/ORVANT_moveset_*.xml > /dev/null 2>&1 ||
  [ ! -s "$target/root/orvant/AITimings/AITimings.txt" ]; then
  tail -n 40 "$work/play.log"
  echo "fresh machine: the play command FAILED"
  exit 1
fi
played=$(($(seconds) - step_start))

step_start=$(seconds)
if ! in_machine "$tests" "$work/tests.log" || ! grep -q "100% tests passed" "$work/tests.log"; then
  tail -n 60 "$work/tests.log"
  echo "fresh machine: the test command FAILED"
  exit 1
fi
tested=$(($(seconds) - step_start))
summary=$(grep -E "tests passed" "$work/tests.log" | tail -n 1)
echo "fresh machine: Debian $VERSION_CODENAME minbase made in ${made} s; the play command" \
  "installed, built and played a game in ${played} s; the test command installed, built and" \
  "passed in ${tested} s ($summary)"
