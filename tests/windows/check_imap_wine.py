#!/usr/bin/env python3
"""bestellcode.exe --imap under wine against a real Dovecot on 127.0.0.1: the reader's fixture
Maildir read over IMAPS and over STARTTLS gives the same CSV as the native build; a certificate
that --cacert does not vouch for is refused, as is one for another name; the password is in no
output. Without TACHO_IMAP_PASSWORD the password comes from the _netrc in the profile folder (or
from %HOME%, .netrc before _netrc, as curl looks), and is asked on a console of the program's own
(CONSOLE_DRIVER): the question shown, what is typed not, the orders with their umlauts as the
native build prints them.

The server is called "localhost" and its certificate names only that: libcurl 7.88 with Schannel
matches no IP address in a certificate. Windows' own store is not tried: wine's Schannel checks
no certificate chain of its own (Windows' does), so only libcurl's check against --cacert shows.

Usage: check_imap_wine.py NATIVE_BESTELLCODE WINDOWS_BESTELLCODE WINE_RUN MAILS_DIR [CONSOLE_DRIVER]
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
console_driver = sys.argv[5] if len(sys.argv) > 5 else None
PASSWORD = "Pa55-w0rt-Geheim-17"
failures = []
outputs = []


def check(condition, text):
    if not condition:
        failures.append(text)


def run(command, *arguments, password=PASSWORD, windows_home=None):
    env = {k: v for k, v in os.environ.items() if k not in ("TACHO_IMAP_PASSWORD", "WINEHOME")}
    env["HOME"] = str(home)
    env["USERPROFILE"] = str(home)
    # Wine hands a program its own %USERPROFILE%, and %HOME% only as WINEHOME.
    if windows_home is not None:
        env["WINEHOME"] = windows_home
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


def windows_path(path):
    found = subprocess.run(["winepath", "-w", str(path)], capture_output=True, text=True, check=True)
    return found.stdout.strip()


def profile_folder():
    """The folder %USERPROFILE% names under wine, on this side."""
    shown = subprocess.run([wine_run, "cmd", "/c", "echo %USERPROFILE%"], capture_output=True, text=True,
                           stdin=subprocess.DEVNULL, check=True).stdout.strip()
    return Path(subprocess.run(["winepath", "-u", shown], capture_output=True, text=True, check=True).stdout.strip())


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

    # The password from a netrc file, as curl looks for it: %HOME% before %USERPROFILE%, .netrc
    # before _netrc. Each run has a wrong password where it must not look.
    profile = profile_folder()
    windows_home = scratch / "windows-home"
    windows_home.mkdir()
    right = f"machine localhost login {USER} password {PASSWORD}\n"
    wrong = f"machine localhost login {USER} password falsch-{PASSWORD[::-1]}\n"
    netrc_cases = [
        ("_netrc in the profile folder", {profile / "_netrc": right}, None),
        ("%HOME% before the profile, .netrc before _netrc",
         {profile / "_netrc": wrong, windows_home / "_netrc": wrong, windows_home / ".netrc": right},
         windows_path(windows_home)),
    ]
    expected = run([native], "--csv", "--imap", url(), "--cacert", cert)
    for name, files, home_variable in netrc_cases:
        for path, text in files.items():
            path.write_text(text)
        got = run([wine_run, windows], "--csv", "--imap", url(), "--cacert", cert, password=None,
                  windows_home=home_variable)
        for path in files:
            path.unlink()
        check(got.returncode == expected.returncode and got.stdout == expected.stdout,
              f"{name}: status {got.returncode}, {got.stderr!r}, CSV {got.stdout[:300]!r}")
    # Without any, and with no console to ask on, the message names the file as Windows does.
    missing = run([wine_run, windows], "--imap", url(), "--cacert", cert, password=None)
    err = missing.stderr.decode(errors="replace")
    check(missing.returncode == 2 and "aus %USERPROFILE%\\_netrc (eine Zeile „machine localhost" in err
          and "an der Konsole abgefragt, wenn die Standardeingabe eine ist." in err,
          f"no password: status {missing.returncode}, {err!r}")

    # Asked on the console: typed as key presses, not shown; the orders in UTF-16 read right.
    if console_driver:
        question = f"Passwort für {USER}@localhost: "
        native_text = run([native], "--imap", url(), "--cacert", cert)
        asked = run([wine_run, console_driver, question, PASSWORD, windows_path(Path(windows).resolve()),
                     "--imap", url(), "--cacert", cert], password=None)
        screen = asked.stdout.decode("utf-8", errors="replace")
        umlauts = [line.strip() for line in native_text.stdout.decode().splitlines() if not line.isascii()]
        check(asked.returncode == native_text.returncode, f"console: status {asked.returncode}, {asked.stderr!r}")
        check(question.rstrip() in screen, f"console: the question is not shown:\n{screen}")
        check(umlauts and all(line in screen for line in umlauts),
              f"console: the orders do not read as {umlauts[:3]}:\n{screen}")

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
