#!/usr/bin/env bash
# The installer as a customer meets it, under wine in a fresh prefix of its own, on an X server of
# its own with a German keyboard:
# - an older version installed, then this one over it, both silently: the older version's files
#   are gone, Program Files holds exactly the deployed folder (tests/windows/check_folder.py), the
#   Start menu has "Tachoumbau", and Apps & features one entry with publisher, version and
#   uninstaller;
# - the program started from its installed place shows the order window (screenshots into
#   SCREENSHOTS for a person to look at); an info link hands the shell its exact address; an
#   order typed with the keyboard alone puts the same code on the clipboard as the native build
#   does for the same keys; the shop's address hands the shell a mailto: address with that code;
#   F2 opens the preview; Ctrl+P shows the system's print dialog with the prefix's printer, and
#   Escape closes it, leaving the window as it was;
# - a saved order mail (quoted-printable) named with umlauts and spaces, given on the command line,
#   opens as its order;
# - uninstalled silently, nothing of it is left.
# Usage: installed.sh SETUP.EXE OLDER-SETUP.EXE NATIVE-TACHOUMBAU SCREENSHOTS
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
setup="$(realpath "$1")"
older="$(realpath "$2")"
native="$(realpath "$3")"
shots="$4"
# Quoted-printable, the value line broken by the mail program: the window decodes it with GMime.
mail="$here/../reader/mails/qp.eml"
work="$(mktemp -d)"
pids=()
mkdir -p "$shots"
cleanup() {
    { wineserver -k; wineserver -w; } </dev/null >/dev/null 2>&1
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work" "${WINEPREFIX:-}"
}
trap cleanup EXIT
skip() {
    fail "$*"
}
fail() {
    echo "FAILED: $*"
    exit 1
}
passed=0
pass() {
    echo "ok: $*"
    passed=$((passed + 1))
}

xvfb_screen=1920x1080x24
source "$here/../xvfb.sh"
setxkbmap de || fail "no German keyboard layout"
sleep 0.5
# The shell's way to the browser and the mail program under wine ends in these; they record what
# they were asked to open.
mkdir "$work/bin"
for opener in xdg-open xdg-email; do
    printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s/%s"\n' "$work" "$opener" >"$work/bin/$opener"
    chmod +x "$work/bin/$opener"
done
export PATH="$work/bin:$PATH" HOME="$work" LC_ALL=C.UTF-8

source "$here/../../scripts/wine-prefix.sh"
source "$here/wine-printer.sh"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEPATH
wine_desktop 1280x1024
wine_printer
drive_c="$WINEPREFIX/drive_c"
folder="$drive_c/Program Files/Tachoumbau"
menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tachoumbau"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tachoumbau'

# --- installed, over an older version ----------------------------------------------------------------
wine "$older" /S
[ -f "$folder/Lizenzen/Veraltet.txt" ] || fail "the older version did not install"
wine "$setup" /S
[ -f "$folder/tachoumbau.exe" ] || fail "nothing installed in $folder"
[ ! -e "$folder/Lizenzen/Veraltet.txt" ] || fail "the older version's file is still there"
/usr/bin/python3 "$here/check_folder.py" "$folder" "$drive_c/windows/system32" || fail "the installed folder"
pass "installed silently over version 0.9.0, whose own file is gone; the folder holds what it loads"

[ -f "$menu/Tachoumbau.lnk" ] || fail "no Start menu entry: $(ls -R "$drive_c/ProgramData/Microsoft/Windows/Start Menu" 2>&1)"
wine reg query "$uninstall_key" >"$work/entry" 2>&1 || fail "no entry in Apps & features"
for value in "DisplayName.*Tachoumbau" "DisplayVersion.*1\.0\.0" "Publisher.*Tavix" \
    "UninstallString.*Program Files\\\\Tachoumbau\\\\Uninstall\.exe" "DisplayIcon.*tachoumbau\.exe"; do
    grep -Eq "$value" "$work/entry" || fail "the entry lacks $value: $(cat "$work/entry")"
done
entries="$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' | grep -c 'Tachoumbau')"
[ "$entries" = 1 ] || fail "Apps & features lists Tachoumbau $entries times"
pass "Start menu entry Tachoumbau; one entry in Apps & features with publisher, version and uninstaller"

# --- the installed program ---------------------------------------------------------------------------
# Starts PROGRAM with ARGS; sets window to its window and focuses it.
start() {
    rm -f "$work/xdg-open" "$work/xdg-email"
    "$@" >"$work/program.log" 2>&1 &
    pids+=($!)
    # Searched again and again rather than with --sync: xdotool stops with BadWindow when one of
    # the windows it looks at goes away meanwhile, as wine's start-up windows do.
    window=
    for _ in $(seq 120); do
        window="$(xdotool search --name "^Tachoumbau von Tavix$" 2>/dev/null | head -1)"
        [ -n "$window" ] && break
        sleep 0.5
    done
    [ -n "$window" ] || fail "the window did not appear: $(cat "$work/program.log")"
    xdotool windowfocus --sync "$window"
    sleep 1.5
}
stop() {
    xdotool key --clearmodifiers alt+F4
    sleep 1
    kill "${pids[-1]}" 2>/dev/null
    wait "${pids[-1]}" 2>/dev/null
    unset 'pids[-1]'
    # The virtual desktop and the services stay while nothing runs; the next start makes them anew,
    # once this server is gone.
    wine_server_ended
}
keys() {
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.15
    done
}
# Umlauts as the keys of the German layout: xdotool's own typing of them now and then drops one.
type_text() {
    local text="$1" char
    for ((i = 0; i < ${#text}; i++)); do
        char="${text:i:1}"
        case "$char" in
        ä) xdotool key adiaeresis ;;
        ö) xdotool key odiaeresis ;;
        ü) xdotool key udiaeresis ;;
        ß) xdotool key ssharp ;;
        *) xdotool type "$char" ;;
        esac
        sleep 0.08
    done
    sleep 0.2
}
# The tab stops, from the page's tab, of an untouched window: ComboBox1 to 5 with CheckBox1 between,
# the link Label6, Button1, Label23, the dial group (CheckBox5 ... Label24), RadioButton4, Edit1.
order_by_keyboard() {
    keys Tab
    type_text 0
    keys Tab
    type_text 2
    keys Tab
    type_text 6
    keys Tab Tab space Tab
    type_text m
    # Label6, Button1, Label23, CheckBox5, ComboBox11, ComboBox12, CheckBox10, Label24, RadioButton4
    keys Tab Tab Tab Tab Tab Tab Tab Tab Tab Right
    # Now a conversion: after RadioButton3 comes the address.
    for field in "Max" "Müller" "Hauptstraße 12" "12345" "Köln"; do
        keys Tab
        type_text "$field"
    done
    # Back from Edit5: Edit4 to Edit1, RadioButton3, Label24, CheckBox10 (ticked), ComboBox12,
    # ComboBox11, CheckBox5, Label23, Button1.
    keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
    keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
    sleep 0.5
    keys space
    # The notice that the code is on the clipboard, "tachoumbau" by the program's name: under load
    # it can come after a second, and a Return before it would land in the window.
    notice_shown 1 || { echo "FAILED: no notice after the button" >&2; return 1; }
    sleep 0.5
    xclip -o -selection clipboard | tr -d '\r'
    close_notice || { echo "FAILED: the notice did not close" >&2; return 1; }
}
# Under load wine shows the notice before it takes the keyboard, and a Return then is lost: the
# notice is focused and the Return pressed again until it is gone; then the window has the
# keyboard again, on the control it had before.
close_notice() {
    local notice
    for _ in $(seq 5); do
        notice="$(xdotool search --onlyvisible --name "^tachoumbau$" 2>/dev/null | head -1)"
        [ -n "$notice" ] || break
        timeout 5 xdotool windowfocus --sync "$notice" 2>/dev/null
        sleep 0.3
        keys Return
        notice_shown 0 10 && break
    done
    notice_shown 0 1 || return 1
    timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null
    sleep 1
}
# Waits up to SECONDS (30) until the notice is shown (1) or gone (0).
notice_shown() {
    for _ in $(seq $((${2:-30} * 2))); do
        if xdotool search --onlyvisible --name "^tachoumbau$" >/dev/null 2>&1; then
            [ "$1" = 1 ] && return 0
        else
            [ "$1" = 0 ] && return 0
        fi
        sleep 0.5
    done
    return 1
}
# Waits up to 30 s for a file with something in it: the shell under wine, on a loaded machine,
# takes seconds to hand a link on.
wait_for() {
    for _ in $(seq 300); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# The first link, "Was ist das?" beside "Mit MFA Anzeige", is the seventh stop; back to the
# page's tab, the order; the code is printed.
session() {
    keys Tab Tab Tab Tab Tab Tab Tab Return
    sleep 1
    keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
    order_by_keyboard
}
expected_url="http://www.tavix.de/tachoumbauten/wasistdas/mfa/wid1.htm"
check_link() {
    wait_for "$work/xdg-open" || fail "$1: the info link reached no browser: $(cat "$work/program.log")"
    [ "$(cat "$work/xdg-open")" = "$expected_url" ] ||
        fail "$1: the shell was handed $(cat "$work/xdg-open"), not $expected_url"
}

# Ctrl+P: the system's print dialog (wine's, titled as the prefix's language has it) over the
# window; Escape closes it, and the window looks as before, with the keyboard where it was (the
# order typed next starts from there).
print_dialog() {
    xdotool search --onlyvisible --name '^(Print|Drucken)$' 2>/dev/null | head -1
}
check_print_dialog() {
    local dialog=
    import -window "$window" "$work/before-print.png"
    keys ctrl+p
    for _ in $(seq 60); do
        dialog="$(print_dialog)"
        [ -n "$dialog" ] && break
        sleep 0.5
    done
    sleep 1
    import -window root "$shots/installed-print-dialog.png"
    [ -n "$dialog" ] || fail "Ctrl+P showed no print dialog (screenshot installed-print-dialog.png): $(cat "$work/program.log")"
    keys Escape
    for _ in $(seq 60); do
        [ -z "$(print_dialog)" ] && break
        sleep 0.5
    done
    [ -z "$(print_dialog)" ] || fail "Escape did not close the print dialog (screenshot installed-print-dialog.png)"
    sleep 1
    import -window "$window" "$work/after-print.png"
    local differing
    differing="$(compare -metric AE "$work/before-print.png" "$work/after-print.png" null: 2>&1)"
    if [ "$differing" != 0 ]; then
        cp "$work/before-print.png" "$shots/installed-before-print.png"
        cp "$work/after-print.png" "$shots/installed-after-print.png"
        fail "the window changed behind the print dialog: $differing pixels (installed-before-print.png, installed-after-print.png)"
    fi
}

start wine "C:\\Program Files\\Tachoumbau\\tachoumbau.exe"
import -window root "$shots/installed-window.png"
check_print_dialog
pass "Ctrl+P showed the system's print dialog; Escape closed it, the window unchanged"
windows_code="$(session)" || fail "the order by keyboard under wine"
check_link "Windows"
pass "the info link handed the shell exactly $expected_url"
import -window root "$shots/installed-order.png"
# The shop's address, the stop after the button: the code again, into a new e-mail.
rm -f "$work/xdg-open"
keys Tab Return
for _ in $(seq 300); do
    [ -s "$work/xdg-email" ] || [ -s "$work/xdg-open" ] && break
    sleep 0.1
done
if ! [ -s "$work/xdg-email" ] && ! [ -s "$work/xdg-open" ]; then
    import -window root "$shots/installed-no-mail.png"
    fail "the shop's address reached no mail program (screenshot installed-no-mail.png): $(cat "$work/program.log")"
fi
mailto="$(cat "$work/xdg-email" "$work/xdg-open" 2>/dev/null | head -1)"
keys F2
sleep 2
import -window root "$shots/installed-preview.png"
stop

start env QT_QPA_PLATFORM=xcb "$native"
native_code="$(session)" || fail "the order by keyboard natively"
check_link "natively"
stop
[ -n "$native_code" ] || fail "the native build put nothing on the clipboard"
[ "$native_code" = "$windows_code" ] ||
    fail "the keyboard order gave $windows_code under wine but $native_code natively"
grep -q "Müller,Hauptstraße 12,12345,Köln" <<<"$windows_code" || fail "the address is not in the code: $windows_code"
pass "the keyboard-only order gives the native build's code on the clipboard: ${windows_code//$'\n'/ | }"
/usr/bin/python3 - "$mailto" "$windows_code" <<'PY' || fail "the mailto: address"
import sys, urllib.parse
url = urllib.parse.urlsplit(sys.argv[1])
fields = dict(field.split("=", 1) for field in url.query.split("&"))
body = urllib.parse.unquote(fields.get("body", "")).replace("\r", "")
if url.scheme != "mailto" or urllib.parse.unquote(url.path) != "bestellung@tavix.de" or body != sys.argv[2]:
    sys.exit(f"FAILED: {sys.argv[1]}")
PY
pass "the shop's address handed the shell a mailto: address with the code as its body"

# A saved order mail, named with umlauts and spaces, given on the command line.
saved="$drive_c/users/Public/Desktop/Bestellung Jürgen Müller.eml"
mkdir -p "$(dirname "$saved")"
cp "$mail" "$saved"
start wine "C:\\Program Files\\Tachoumbau\\tachoumbau.exe" "C:\\users\\Public\\Desktop\\Bestellung Jürgen Müller.eml"
import -window root "$shots/installed-opened-mail.png"
# Backwards from the page's tab of this conversion with transillumination: Edit5 to Edit1,
# RadioButton3, Label24, ComboBox12, Label23, Button1.
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
sleep 1
opened="$(xclip -o -selection clipboard | tr -d '\r')"
stop
# The same order as the unencoded test mail carries.
expected="$(iconv -f cp1252 -t utf-8 "$here/../reader/mails/windows-1252.eml" | tr -d '\r' |
    grep -A1 '^Bestellcode bitte per Mail Verschicken:$')"
[ "$opened" = "$expected" ] || fail "the mail named with umlauts opened as $opened, not $expected"
pass "a mail named with umlauts and spaces, given on the command line, opened as its order"

# --- uninstalled ----------------------------------------------------------------------------------------
# The uninstaller hands over to a copy of itself in the temporary folder and ends at once.
wine "$folder/Uninstall.exe" /S
for _ in $(seq 600); do
    [ -e "$folder" ] || break
    sleep 0.1
done
sleep 1
[ ! -e "$folder" ] || fail "left behind: $(find "$folder")"
[ ! -e "$menu" ] || fail "left in the Start menu: $(find "$menu")"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the entry in Apps & features is still there"
! wine reg query 'HKLM\Software\Tavix' >/dev/null 2>&1 || fail "the key Software\\Tavix is still there"
pass "uninstalled silently, leaving no file, Start menu entry or registry key"

echo "$passed passed, 0 failed"
