#!/usr/bin/env bash
# The order sheets that the Windows build's widget test wrote under wine (tests/widgets/
# test_sheet.cpp with TACHO_KEEP_SHEETS), read with the Linux tools: pdftotext finds every text
# the test names in NAME.shown, and the QR code of the page pdftoppm renders decodes with zbarimg
# to exactly the clipboard's text in NAME.qr.
# Usage: check_sheets.sh FOLDER
set -euo pipefail
folder="${1:?usage: check_sheets.sh FOLDER}"
faults=0 sheets=0 codes=0
for pdf in "$folder"/*.pdf; do
    [ -f "$pdf" ] || continue
    name="${pdf%.pdf}"
    sheets=$((sheets + 1))
    # pdftotext breaks lines and joins a number with its right-aligned " €": compared without
    # white space.
    text="$(pdftotext "$pdf" - | tr -d '[:space:]')"
    while IFS= read -r expected || [ -n "$expected" ]; do
        [ -n "$expected" ] || continue
        if [[ "$text" != *"$(printf '%s' "$expected" | tr -d '[:space:]')"* ]]; then
            echo "FAILED: $(basename "$pdf") does not show: $expected"
            faults=$((faults + 1))
        fi
    done <"$name.shown"
    if [ -f "$name.qr" ]; then
        pdftoppm -r 150 -png -singlefile "$pdf" "$name"
        if ! cmp -s <(zbarimg --raw -q -Sbinary "$name.png") "$name.qr"; then
            echo "FAILED: the QR code of $(basename "$pdf") is not the clipboard's text"
            diff <(zbarimg --raw -q -Sbinary "$name.png") "$name.qr" | head -5 || true
            faults=$((faults + 1))
        fi
        codes=$((codes + 1))
    fi
done
[ "$sheets" -gt 0 ] || { echo "FAILED: no order sheet in $folder"; exit 1; }
[ "$faults" -eq 0 ] || exit 1
echo "windows: $sheets order sheets of the Windows build read on Linux: every text found, $codes QR codes decode to the clipboard's text"
