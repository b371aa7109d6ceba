#!/usr/bin/env bash
# Drives the order window by keys under the screen reader Orca and checks what Orca speaks (the
# "SPEECH OUTPUT:" lines of its debug log): the lighting buttons, the new cost after a choice and
# after ticking a box, and the text of a notice. Orca, the program and an X server run in a
# D-Bus session of their own, with a home of their own, and are ended by this script.
# Exit 77 (skipped) where Orca or the X server cannot start.
# Usage: orca.sh PROGRAM
set -uo pipefail

program="$1"
work="$(mktemp -d)"
log="$work/orca.log"
pids=()

skip() {
    echo "SKIPPED: $*"
    exit 77
}
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

for tool in Xvfb dbus-run-session orca xdotool script; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done

source "$(dirname "$0")/../xvfb.sh"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
export ORCA_LOG="$log" PROGRAM="$program"

# Everything from here runs inside the D-Bus session, which ends with it.
dbus-run-session -- bash -uo pipefail -c '
spoken() { grep -a "SPEECH OUTPUT:" "$ORCA_LOG" 2>/dev/null; }
mark=0
# Waits up to 20 s until Orca has spoken a line containing $1 since the last mark. The mark moves
# to that line, not to the end: what Orca said just after it is still to be expected.
expect() {
    for _ in $(seq 200); do
        at=$(spoken | tail -n +$((mark + 1)) | grep -anF -- "$1" | head -n 1 | cut -d: -f1)
        if [ -n "$at" ]; then
            mark=$((mark + at))
            return 0
        fi
        sleep 0.1
    done
    echo "FAILED: Orca did not say \"$1\"; it said since:"
    spoken | tail -n +$((mark + 1)) | sed "s/^/    /"
    exit 1
}
keys() {
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.15
    done
}
tabs() { for _ in $(seq "$1"); do keys Tab; done; }

# Orca writes its log line by line only to a terminal; script(1) gives it one and copies what
# it writes to the log as it comes.
script -qfec "orca --replace --debug-file=/dev/tty" "$ORCA_LOG" >/dev/null 2>&1 </dev/null &
orca=$!
for _ in $(seq 300); do
    spoken | grep -q "Screen reader on" && break
    kill -0 $orca 2>/dev/null || break
    sleep 0.1
done
if ! spoken | grep -q "Screen reader on"; then
    echo "SKIPPED: Orca did not start:"
    tail -n 20 "$ORCA_LOG"
    kill $orca 2>/dev/null
    exit 77
fi

# Qt speaks to the accessibility bus once a screen reader is on.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$PROGRAM" >"$ORCA_LOG.program" 2>&1 &
program=$!
trap "kill $program $orca 2>/dev/null" EXIT
# No window manager gives the window the focus; xdotool does, and Orca reads the window out.
timeout 20 xdotool search --sync --name "^Tachoumbau von Tavix$" windowfocus --sync >/dev/null
expect "Tachoumbau von Tavix"

# The order kind: Tab round to the checked button, the arrow key to "Tachoumbau".
tabs 15
expect "Nur Tachoscheiben-bestellung"
keys Right
expect "Tachoumbau."
expect "notification Umbaukosten: 0 €"
# The lighting buttons are reached with Tab while neither is chosen.
tabs 14
expect "Durchleuchttechnik."
keys Tab
expect "Normale Beleuchtung."
keys space
expect "notification Umbaukosten: 30 €"
# A box ticked: the new cost is spoken.
tabs 6
expect "Displays Invertieren check box"
keys space
expect "notification Umbaukosten: 45 €"
# A notice: its text is spoken, then it is closed.
tabs 2
expect "Golf 4 Zeiger check box"
keys space
expect "Golf 4 Zeiger müssen selbst bei Ebay besorgt werden!"
keys Return
expect "notification Umbaukosten: 70 €"

# Each cost once, however many passes ran meanwhile.
sleep 1
count=$(spoken | grep -c "notification Umbaukosten")
if [ "$count" -ne 4 ]; then
    echo "FAILED: the cost was spoken $count times, not 4:"
    spoken | grep "notification" | sed "s/^/    /"
    exit 1
fi
echo "Orca spoke the lighting buttons, each new cost once, and the notice."
'
