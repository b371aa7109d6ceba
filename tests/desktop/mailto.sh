#!/usr/bin/env bash
# The shop's address in the real program on a real X server: with a stand-in xdg-open on the
# PATH, activating the address hands the desktop one mailto: address, whose body, decoded by
# Python's URL parser, is exactly the order code the program put on the clipboard.
# Exit 77 (skipped) where a tool is missing or the X server cannot start.
# Usage: mailto.sh PROGRAM MAILBOX
set -uo pipefail

program="$1"
mailbox="$2"
work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
skip() {
    echo "SKIPPED: $*"
    exit 77
}
fail() {
    echo "FAILED: $*"
    exit 1
}
for tool in Xvfb xdotool xclip python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done

# The desktop's opener, recording what it is asked to open.
mkdir "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

source "$(dirname "$0")/../xvfb.sh"
export HOME="$work" XDG_RUNTIME_DIR="$work" LC_ALL=C.UTF-8

PATH="$work/bin:$PATH" QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
pids+=($!)
timeout 20 xdotool search --sync --name "^Tachoumbau von Tavix$" windowfocus --sync >/dev/null ||
    fail "the window did not appear: $(cat "$work/program.log")"
sleep 0.5
# From the page's tab the address is the ninth stop: the original values, "Was ist das?", the button.
for _ in $(seq 9); do
    xdotool key --clearmodifiers Tab
    sleep 0.1
done
xdotool key --clearmodifiers Return
for _ in $(seq 100); do
    [ -s "$work/opened" ] && break
    sleep 0.1
done
[ -s "$work/opened" ] || fail "nothing was handed to xdg-open: $(cat "$work/program.log")"
sleep 0.3
xclip -o -selection clipboard >"$work/clipboard" || fail "the clipboard holds no text"

python3 - "$work/opened" "$work/clipboard" "$mailbox" <<'PY'
import sys, urllib.parse
opened = open(sys.argv[1], encoding="utf-8").read().splitlines()
clipboard = open(sys.argv[2], encoding="utf-8", newline="").read()
if len(opened) != 1:
    sys.exit(f"FAILED: xdg-open was asked {len(opened)} times: {opened}")
url = urllib.parse.urlsplit(opened[0])
fields = dict(field.split("=", 1) for field in url.query.split("&"))
body = urllib.parse.unquote(fields.get("body", ""), errors="strict")
checks = [
    (url.scheme == "mailto", f"scheme {url.scheme}"),
    (urllib.parse.unquote(url.path) == sys.argv[3], f"recipient {url.path}"),
    (sorted(fields) == ["body", "subject"], f"fields {sorted(fields)}"),
    (urllib.parse.unquote(fields.get("subject", "")) == "Bestellung Tachoumbau", "subject"),
    (clipboard.startswith("Bestellcode bitte per Mail Verschicken:\r\n"), f"clipboard {clipboard!r}"),
    (body == clipboard, f"body {body!r} is not the clipboard's {clipboard!r}"),
]
for ok, what in checks:
    if not ok:
        sys.exit("FAILED: " + what)
print("One mailto: address to", sys.argv[3], "whose body is the clipboard's order code.")
PY
