#!/usr/bin/env bash
# bestellcode.exe under wine reads as the native build: every test mail, the mixed mbox and the
# Maildir (copied to names with an umlaut and a space) in every output format, standard and error
# output and exit status alike (CR LF aside); and the fixture folder from a Dovecot on 127.0.0.1
# (check_imap_wine.py, with the console driver built beside bestellcode.exe). WINEPREFIX and
# WINEPATH come from the caller.
# Usage: tests/windows/reads_as_native.sh BESTELLCODE_EXE NATIVE_BESTELLCODE
set -euo pipefail
cd "$(dirname "$0")/../.."
windows_exe="$1" native="$2"
mails=tests/reader/mails
work="$(mktemp -d)"
# The wine server and the services that the first program of a prefix starts inherit that
# program's standard streams and keep them open: a pipe read to its end then never ends. They are
# started here, with none of the test's streams, and kept until the test is done (a server the
# caller's last program left is ended first: a second one would not start).
{ wineserver -k; wineserver -w; } </dev/null >/dev/null 2>&1 || true
wineserver -p </dev/null >/dev/null 2>&1
WINEDEBUG=-all wineboot </dev/null >/dev/null 2>&1 || true
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
differ=0
for input in "$mails"/*.eml "$mails/mixed.mbox" "$mails/maildir"; do
    name="$(basename "$input")"
    copy="$work/Bestellung für $name"
    cp -r "$input" "$copy"
    for format in "" --csv --json --jsonl; do
        expected="$("$native" $format "$input" 2>&1 | tr -d '\r'; echo "status ${PIPESTATUS[0]}")"
        got="$(scripts/wine-run.sh "$windows_exe" $format "$copy" 2>&1 | tr -d '\r' | sed "s|$copy|$input|g"
            echo "status ${PIPESTATUS[0]}")"
        if [ "$expected" != "$got" ]; then
            echo "bestellcode.exe ${format:-(text)} $name differs from the native build:"
            diff <(echo "$expected") <(echo "$got") | head -20 || true
            differ=1
        fi
    done
done
[ "$differ" = 0 ] || exit 1
echo "bestellcode.exe reads every test mail, the mbox and the Maildir as the native build"
python3 tests/windows/check_imap_wine.py "$native" "$windows_exe" scripts/wine-run.sh "$mails" \
    "$(dirname "$windows_exe")/tacho_console_driver.exe"
