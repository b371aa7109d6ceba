#!/usr/bin/env python3
"""Reads every mail of expected.json with bestellcode (--json) and says, mail by mail, where the
result differs from what the customer sent: a value changed without a warning naming it, a
warning missing or too many, a wrong exit status, a missing message.

Usage: check_program_mails.py BESTELLCODE   (exit status 1 when any mail differs)
"""

import json
import pathlib
import subprocess
import sys


def differences(entry, status, out, err):
    found = []
    if status != entry["exit"]:
        found.append(f"exit status {status}, expected {entry['exit']}")
    try:
        codes = json.loads(out)["codes"] if out.strip() else []
    except json.JSONDecodeError:
        return found + [f"standard output is no JSON document: {out[:200]!r}"]
    if len(codes) != len(entry["orders"]):
        found.append(f"{len(codes)} codes found, expected {len(entry['orders'])}")
    for code, expected in zip(codes, entry["orders"]):
        if not code["valid"]:
            found.append(f"invalid: {[e['message'] for e in code['errors']]}")
        warned = {p for w in code["warnings"] for p in w["positions"]}
        if len(code["values"]) != len(expected["values"]):
            found.append(f"{len(code['values'])} values, expected {len(expected['values'])}")
        for position, (got, want) in enumerate(zip(code["values"], expected["values"])):
            if position in expected["uncertain"]:
                found.append(f"(position {position} read as {got!r}; the customer typed {want!r})")
            elif got != want:
                note = "with a warning" if position in warned else "WITHOUT A WARNING"
                found.append(f"position {position}: {got!r} instead of {want!r}, {note}")
        for w in expected["warnings"]:
            naming = [m for m in code["warnings"] if w["position"] in m["positions"] and w["caption"] in m["message"]]
            if not naming:
                found.append(f"no warning naming position {w['position']} ({w['caption']})")
        wanted = {w["position"] for w in expected["warnings"]}
        for m in code["warnings"]:
            if not set(m["positions"]) & wanted:
                found.append(f"unexpected warning {m['positions']}: {m['message']}")
    for text in entry.get("message", {}).get("names", []):
        if text not in err and text not in out:
            found.append(f"no message naming {text!r}; error output: {err.strip()!r}")
    return found


def main():
    bestellcode = sys.argv[1]
    here = pathlib.Path(__file__).resolve().parent
    document = json.loads((here / "expected.json").read_text(encoding="utf-8"))
    failed = 0
    for entry in document["mails"]:
        run = subprocess.run([bestellcode, "--json", str(here / entry["file"])], capture_output=True, timeout=60)
        result = run.returncode, run.stdout.decode("utf-8", "replace"), run.stderr.decode("utf-8", "replace")
        found = differences(entry, *result)
        differs = any(not line.startswith("(") for line in found)
        failed += differs
        print(("DIFFERS " if differs else "ok      ") + entry["file"])
        for line in found:
            print("        " + line)
    print(f"{len(document['mails']) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
