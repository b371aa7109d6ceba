#!/usr/bin/env python3
"""Reads bestellcode's order lists back with Python's own parsers: the CSV list with the csv
module, as a spreadsheet would split it, and JSON Lines with the json module.

Usage: check_lists.py BESTELLCODE MAILS_DIR SCRATCH_DIR
"""

import csv
import io
import json
import pathlib
import subprocess
import sys
from email.message import EmailMessage

bestellcode, mails, scratch = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
scratch.mkdir(parents=True, exist_ok=True)
failures = []

HEADER = [
    "Nr.", "Quelle", "Nachricht", "UID", "Von", "Datum", "Betreff", "Message-ID", "Zeile", "Gültig",
    "Anfangsgeschwindigkeit", "Endgeschwindigkeit", "Anfang roter Bereich", "Ende roter Bereich",
    "Hersteller (Falls bekannt)", "Mit MFA Anzeige", "Bestellart", "Hauptbeleuchtung", "Tavix Tachoscheiben",
    "Displays Invertieren", "Hauptbeleuchtung, Farbe", "Hauptfarbe", "Stellung", "Hintergrundfarbe",
    "Farbe der Zahlen", "Golf 4 Zeiger, Farbe", "Zeigerspitzen LED, Farbe", "Golf 4 Zeiger", "Zeigerspitzen LED",
    "Tacho Andersrum laufen lassen", "Rote Zeiger", "Rote Zeiger, + UV Beleuchtung", "Durchleuchtfähig",
    "Vorname", "Nachname", "Straße + Hausnummer", "PLZ", "Ort", "Umbaukosten (€)", "Warnungen", "Fehler",
    "Wertezeile",
]


def check(condition, text):
    if not condition:
        failures.append(text)


def run(*arguments):
    done = subprocess.run([bestellcode, *arguments], capture_output=True)
    return done.returncode, done.stdout, done.stderr.decode()


def read_csv(data):
    check(data.startswith(b"\xef\xbb\xbf"), "the list starts with a UTF-8 byte-order mark")
    check(data.endswith(b"\r\n") and b"\r\n" in data.split(b"\n", 1)[0] + b"\n", "rows end in CR LF")
    text = data.decode("utf-8-sig")
    return list(csv.DictReader(io.StringIO(text, newline=""), delimiter=";", strict=True)), text


# The mixed mailbox: four orders, the repeats left out.
status, out, err = run("--csv", str(mails / "mixed.mbox"))
check(status == 1, f"exit status {status} for a mailbox with an invalid code")
rows, text = read_csv(out)
check(next(csv.reader(io.StringIO(text), delimiter=";")) == HEADER, "header row: " + text.splitlines()[0])
check([r["Nr."] for r in rows] == ["1", "2", "3", "4"], "order numbers")
check([r["Nachricht"] for r in rows] == ["1", "2", "4", "5"], "message numbers")
first, anna, elsewhere, invalid = rows
expected = {
    "Von": "Jürgen Weiß <juergen.weiss@example.de>", "Datum": "Tue, 14 Jan 2025 10:00:00 +0100",
    "Betreff": "Bestellung Tachoumbau: 170 €", "Message-ID": "<qp@example.de>", "Gültig": "ja",
    "Bestellart": "Tachoumbau", "Endgeschwindigkeit": "240 km/h", "Ende roter Bereich": "7000 U/Min",
    "Hauptbeleuchtung": "Durchleuchttechnik", "Farbe der Zahlen": "Weiß", "Tacho Andersrum laufen lassen": "ja",
    "Rote Zeiger": "nein", "Vorname": "Jürgen", "Nachname": "Weiß", "Straße + Hausnummer": "Hauptstraße 7",
    "PLZ": "80331", "Ort": "München", "Umbaukosten (€)": "170", "Warnungen": "", "Fehler": "", "Wertezeile": "",
}
for column, value in expected.items():
    check(first[column] == value, f"order 1, {column}: {first[column]!r}, expected {value!r}")
check(anna["PLZ"] == "01067" and anna["Bestellart"] == "Nur Tachoscheiben-bestellung", f"order 2: {anna}")
check(anna["Anfangsgeschwindigkeit"] == "" and anna["Umbaukosten (€)"] == "18", f"order 2: {anna}")
check(elsewhere["Von"] == "Jürgen Weiß <j.weiss@firma.example>", f"order 3: {elsewhere['Von']}")
check(invalid["Gültig"] == "nein" and invalid["Vorname"] == "" and invalid["Umbaukosten (€)"] == "", f"order 4: {invalid}")
check(invalid["Wertezeile"] == "'-1,-1,a,-1", f"order 4, a value line that starts like a formula: {invalid['Wertezeile']}")
check("Der Bestellcode hat 4 Werte" in invalid["Fehler"], f"order 4: {invalid['Fehler']}")
check("derselbe Absender und dieselben 30 Werte wie Bestellcode 1" in err, "the repeats are named: " + err)

# Awkward texts: separators, quotes, formulas and line breaks (two warnings) in fields.
mail = EmailMessage()
mail["From"] = '"Weiß; Jürgen" <juergen@example.de>'
mail["Subject"] = '=HYPERLINK("http://example.com") "Angebot"'
mail["Message-ID"] = "<awkward@example.de>"
order = '0,2,2,-1,1,1,0,1,0,1,1,1,2,0,3,0,4,0,0,0,1,1,0,0,1,@Jürgen,-Weiß,"Haupt"; straße 7,80331,+München'
mail.set_content(f"Bestellcode bitte per Mail Verschicken:\n{order}\n", charset="utf-8", cte="8bit")
data = mail.as_bytes().replace(b"charset=\"utf-8\"", b"charset=\"x-unbekannt\"")
data = data.replace(b"Content-Type: text/plain", b"Content-Type: multipart/mixed; boundary=\"XX\"\n\n--XX\nContent-Type: text/plain", 1)
(scratch / "awkward.eml").write_bytes(data)
status, out, err = run("--csv", str(scratch / "awkward.eml"))
rows, _ = read_csv(out)
check(status == 0 and len(rows) == 1, f"awkward mail: status {status}, {len(rows)} rows; {err}")
if rows:
    row = rows[0]
    check(row["Von"] == '"Weiß; Jürgen" <juergen@example.de>', f"awkward From: {row['Von']!r}")
    check(row["Betreff"] == '\'=HYPERLINK("http://example.com") "Angebot"', f"awkward Subject: {row['Betreff']!r}")
    check(row["Vorname"] == "'@Jürgen" and row["Nachname"] == "'-Weiß", f"{row['Vorname']!r} {row['Nachname']!r}")
    check(row["Straße + Hausnummer"] == '"Haupt"; straße 7' and row["Ort"] == "'+München", f"{row}")
    warnings = row["Warnungen"].split("\n")
    check(len(warnings) == 2 and "x-unbekannt" in warnings[1], f"two warnings, one a line: {warnings}")
    check(len(row) == len(HEADER) and None not in row, "every row has the header's columns")

# JSON Lines: one object per order, each line on its own.
status, out, err = run("--jsonl", str(mails / "mixed.mbox"))
lines = out.decode().splitlines()
check(len(lines) == 4, f"{len(lines)} JSON lines")
objects = [json.loads(line) for line in lines]
check([o["message"]["number"] for o in objects] == [1, 2, 4, 5], "message numbers in JSON Lines")
check(objects[0]["message"]["from"] == "Jürgen Weiß <juergen.weiss@example.de>", "sender in JSON Lines")
check(objects[0]["order"]["address"]["town"] == "München" and objects[0]["order"]["price"] == 170, "order in JSON Lines")
check(objects[3]["valid"] is False and objects[3]["order"] is None, "invalid order in JSON Lines")
document = json.loads(run("--json", str(mails / "mixed.mbox"))[1])
check([c["line"] for c in document["codes"]] == [o["line"] for o in objects], "--json holds the same codes")

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
