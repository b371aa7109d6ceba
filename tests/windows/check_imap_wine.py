#!/usr/bin/env python3
"""bestellcode.exe --imap under wine against a real Dovecot on 127.0.0.1: the reader's fixture
Maildir read over IMAPS and over STARTTLS gives the same CSV as the native build; a certificate
that --cacert does not vouch for is refused, as is one for another name; the password is in no
output.

The server is called "localhost" and its certificate names only that: libcurl 7.88 with Schannel
matches no IP address in a certificate. Windows' own store is not tried: wine's Schannel checks
no certificate chain of its own (Windows' does), so only libcurl's check against --cacert shows.

Usage: check_imap_wine.py NATIVE_BESTELLCODE WINDOWS_BESTELLCODE WINE_RUN MAILS_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "reader"))
from imapserver import USER, Dovecot  # noqa: E402

native, windows, wine_run, mails = sys.argv[1], sys.argv[2], sys.argv[3], Path(sys.argv[4])
PASSWORD = "Pa55-w0rt-Geheim-17"
failures = []
outputs = []


def check(condition, text):
    if not condition:
        failures.append(text)


def run(command, *arguments, password=PASSWORD):
    env = {k: v for k, v in os.environ.items() if k != "TACHO_IMAP_PASSWORD"}
    env["HOME"] = str(home)
    env["USERPROFILE"] = str(home)
    if password is not None:
        env["TACHO_IMAP_PASSWORD"] = password
    # Into files, not pipes: a wine service started meanwhile would hold a pipe open after the
    # program has ended, and reading it to its end would wait for ever.
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        status = subprocess.run([*command, *map(str, arguments)], env=env, stdout=out, stderr=err,
                                stdin=subprocess.DEVNULL, timeout=600).returncode
        out.seek(0)
        err.seek(0)
        done = subprocess.CompletedProcess(command, status, out.read(), err.read())
    outputs.append(done.stdout + done.stderr)
    return done


def url(tls=True, host="localhost"):
    port = server.imaps_port if tls else server.imap_port
    return f"{'imaps' if tls else 'imap'}://{USER}@{host}:{port}/INBOX"


scratch = Path(tempfile.mkdtemp(prefix="tacho-imap-wine-"))
os.chmod(scratch, 0o711)  # Dovecot's own users pass through to its folder
home = scratch / "home"
home.mkdir()
server = Dovecot(scratch / "dovecot", PASSWORD)
root = scratch / "dovecot"
other = scratch / "other.pem"
for key, cert, name in ((root / "key.pem", server.cert, "localhost"), (scratch / "other-key.pem", other, "localhost")):
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-keyout", str(key),
                    "-out", str(cert), "-subj", f"/CN={name}", "-addext", f"subjectAltName=DNS:{name}"],
                   check=True, capture_output=True)
try:
    inbox = server.folder("INBOX")
    for sub in ("cur", "new"):
        for mail in sorted((mails / "maildir" / sub).iterdir()):
            shutil.copy(mail, inbox / sub / mail.name)
    server.start()
    cert = server.cert

    for tls in (True, False):
        expected = run([native], "--csv", "--imap", url(tls), "--cacert", cert)
        got = run([wine_run, windows], "--csv", "--imap", url(tls), "--cacert", cert)
        what = "IMAPS" if tls else "STARTTLS"
        check(expected.returncode == 1 and expected.stdout.count(b"\r\n") == 5,
              f"native over {what}: {expected.returncode} {expected.stderr!r}")
        check(got.returncode == expected.returncode, f"{what}: status {got.returncode}, {got.stderr!r}")
        check(got.stdout == expected.stdout, f"{what}: another CSV:\n{got.stdout!r}\n{expected.stdout!r}")

    refusals = [
        ("a certificate of another authority", ["--imap", url(), "--cacert", other],
         "Das Zertifikat des Servers „localhost“ lässt sich nicht prüfen, deshalb wird kein Passwort gesendet"),
        ("a certificate for another name", ["--imap", url(host="127.0.0.1"), "--cacert", cert],
         "Das Zertifikat des Servers „127.0.0.1“ lässt sich nicht prüfen"),
    ]
    for name, arguments, message in refusals:
        refused = run([wine_run, windows], *arguments)
        err = refused.stderr.decode(errors="replace")
        check(refused.returncode == 2, f"{name}: status {refused.returncode}")
        check(message in err, f"{name}: {err!r}")
        check(refused.stdout == b"", f"{name}: something on the output: {refused.stdout[:200]!r}")

    for output in outputs:
        check(PASSWORD.encode() not in output, f"the password in an output: {output[:500]!r}")
except BaseException:
    failures.append("the test broke off")
    raise
finally:
    server.stop()
    if failures and server.log.exists():
        print(f"--- {server.log}:\n" + "\n".join(server.log.read_text(errors="replace").splitlines()[-40:]))
    shutil.rmtree(scratch, ignore_errors=True)

for failure in failures:
    print("FAILED:", failure)
print(f"imap under wine: {len(outputs)} runs, {len(failures)} failed checks")
sys.exit(1 if failures else 0)
