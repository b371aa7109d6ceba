#!/usr/bin/env bash
# The shop's address in the real program on a real X server, with a stand-in xdg-open on the
# PATH: activating the address hands the desktop one mailto: address, whose body, decoded by
# Python's URL parser, is exactly the order code the program put on the clipboard. Once by
# keyboard in an untouched window, once by a mouse click in a window started with an order mail
# (`tachoumbau MAIL`), whose code must come back as the mail holds it.
# Exit 77 (skipped) where a tool is missing or the X server cannot start.
# Usage: mailto.sh PROGRAM MAILBOX ORDER-MAIL
set -uo pipefail

program="$1"
mailbox="$2"
mail="$3"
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
for tool in Xvfb xdotool xclip python3 import; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done

# The desktop's opener, recording what it is asked to open.
mkdir "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

source "$(dirname "$0")/../xvfb.sh"
export HOME="$work" XDG_RUNTIME_DIR="$work/run" LC_ALL=C.UTF-8
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Starts the program with the given arguments; sets window to its window.
start() {
    rm -f "$work/opened"
    PATH="$work/bin:$PATH" QT_QPA_PLATFORM=xcb "$program" "$@" >"$work/program.log" 2>&1 &
    pids+=($!)
    window="$(timeout 20 xdotool search --sync --name "^Tachoumbau von Tavix$")" ||
        fail "the window did not appear: $(cat "$work/program.log")"
    xdotool windowfocus --sync "$window"
    sleep 0.5
}

stop() {
    kill "${pids[-1]}" 2>/dev/null
    wait "${pids[-1]}" 2>/dev/null
    unset 'pids[-1]'
}

# Waits for the opener, then checks what it got against the clipboard and, if given, the code.
check() {
    for _ in $(seq 100); do
        [ -s "$work/opened" ] && break
        sleep 0.1
    done
    [ -s "$work/opened" ] || fail "nothing was handed to xdg-open: $(cat "$work/program.log")"
    sleep 0.3
    xclip -o -selection clipboard >"$work/clipboard" || fail "the clipboard holds no text"
    python3 - "$work/opened" "$work/clipboard" "$mailbox" "$@" <<'PY' || exit 1
import sys, urllib.parse
opened = open(sys.argv[1], encoding="utf-8").read().splitlines()
clipboard = open(sys.argv[2], encoding="utf-8", newline="").read()
if len(opened) != 1:
    sys.exit(f"FAILED: xdg-open was asked {len(opened)} times: {opened}")
url = urllib.parse.urlsplit(opened[0])
fields = dict(field.split("=", 1) for field in url.query.split("&"))
body = urllib.parse.unquote(fields.get("body", ""), errors="strict")
header = "Bestellcode bitte per Mail Verschicken:\r\n"
checks = [
    (url.scheme == "mailto", f"scheme {url.scheme}"),
    (urllib.parse.unquote(url.path) == sys.argv[3], f"recipient {url.path}"),
    (sorted(fields) == ["body", "subject"], f"fields {sorted(fields)}"),
    (urllib.parse.unquote(fields.get("subject", "")) == "Bestellung Tachoumbau", "subject"),
    (clipboard.startswith(header), f"clipboard {clipboard!r}"),
    (body == clipboard, f"body {body!r} is not the clipboard's {clipboard!r}"),
]
if len(sys.argv) > 4:
    # The mail's code: the line after its header (the test mail is windows-1252, unencoded).
    lines = open(sys.argv[4], encoding="cp1252", newline="").read().split("\r\n")
    expected = header + lines[lines.index(header[:-2]) + 1]
    checks.append((clipboard == expected, f"clipboard {clipboard!r} is not the mail's {expected!r}"))
for ok, what in checks:
    if not ok:
        sys.exit("FAILED: " + what)
print("One mailto: address to", sys.argv[3], "whose body is the clipboard's order code",
      "from the mail." if len(sys.argv) > 4 else "(keyboard).")
PY
}

start
# From the page's tab the address is the ninth stop: the original values, "Was ist das?", the button.
for _ in $(seq 9); do
    xdotool key --clearmodifiers Tab
    sleep 0.1
done
xdotool key --clearmodifiers Return
check
stop

start "$mail"
# The address is the lowest text drawn in the link colour (the info links are higher up).
import -window "$window" -depth 8 "$work/window.ppm" || fail "no screenshot of the window"
at="$(python3 - "$work/window.ppm" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
fields, at = [], 0
while len(fields) < 4:
    while data[at:at + 1].isspace():
        at += 1
    end = at
    while not data[end:end + 1].isspace():
        end += 1
    fields.append(data[at:end])
    at = end
width, height = int(fields[1]), int(fields[2])
if fields[0] != b"P6" or fields[3] != b"255":
    sys.exit(f"FAILED: the screenshot is no 8-bit PPM: {fields}")
pixels = data[at + 1:]
def linked(x, y):
    r, g, b = pixels[3 * (y * width + x):3 * (y * width + x) + 3]
    return b > 150 and b > r + 60
points = [(x, y) for y in range(height) for x in range(width) if linked(x, y)]
if not points:
    sys.exit("FAILED: no link on the screen")
bottom = max(y for _, y in points)
line = [x for x, y in points if y >= bottom - 12]
print((min(line) + max(line)) // 2, bottom - 4)
PY
)" || fail "the address is not on the screen"
read -r x y <<<"$at"
xdotool mousemove --window "$window" "$x" "$y" click 1
check "$mail"
