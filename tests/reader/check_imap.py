#!/usr/bin/env python3
"""bestellcode --imap against a real Dovecot on 127.0.0.1: the reader's fixture Maildir read over
IMAP gives the same orders as read from disk; a read leaves the server as it was, --mark-seen sets
\\Seen; --unseen, --since and another folder; and the faults, each with its exit status and message,
with the password in none of the outputs.

Usage: check_imap.py BESTELLCODE MAILS_DIR
"""

import calendar
import csv
import io
import json
import os
import pty
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
from email.message import EmailMessage
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from imapserver import USER, CuttingProxy, Dovecot, NoStartTlsServer, free_port  # noqa: E402

bestellcode, mails = sys.argv[1], Path(sys.argv[2])
PASSWORD = "Pa55-w0rt-Geheim-17"
failures = []
outputs = []  # every byte bestellcode wrote, searched for the password at the end


def check(condition, text):
    if not condition:
        failures.append(text)
    return condition


def timestamp(day):
    return calendar.timegm((2025, 1, day, 12, 0, 0))


def order_mail(n, attachment=None):
    mail = EmailMessage()
    mail["From"] = f"Kunde {n} <kunde{n}@example.de>"
    mail["To"] = "bestellung@tavix.de"
    mail["Subject"] = f"Bestellung {n}"
    mail["Date"] = "Tue, 14 Jan 2025 10:00:00 +0100"
    mail["Message-ID"] = f"<bestellung-{n}@example.de>"
    mail.set_content("Guten Tag,\n\nBestellcode bitte per Mail Verschicken:\n"
                     f"0,2,2,-1,1,1,0,1,0,1,1,1,2,0,3,0,4,0,0,0,1,1,0,0,1,Kunde{n},Weiß,Hauptstraße 7,80331,München\n",
                     charset="utf-8", cte="quoted-printable")
    if attachment is not None:
        mail.add_attachment(attachment, maintype="application", subtype="octet-stream", filename="foto.raw")
    return mail.as_bytes()


def deliver(folder, messages, apart=60):
    """Puts messages into a Maildir folder as a mail server delivers them, `apart` seconds apart."""
    for i, data in enumerate(messages):
        when = timestamp(10) + i * apart
        path = folder / "new" / f"{when}.M{i}P1.test"
        path.write_bytes(data)
        os.utime(path, (when, when))


class Run:
    def __init__(self, done):
        self.status = done.returncode
        self.out = done.stdout.decode(errors="replace")
        self.err = done.stderr.decode(errors="replace")

    def rows(self):
        if not self.out.startswith("\ufeff"):
            return []
        return list(csv.DictReader(io.StringIO(self.out[1:], newline=""), delimiter=";", strict=True))


def run(*arguments, password=PASSWORD, home=None):
    env = {k: v for k, v in os.environ.items() if k != "TACHO_IMAP_PASSWORD"}
    env["HOME"] = str(home or empty_home)
    if password is not None:
        env["TACHO_IMAP_PASSWORD"] = password
    done = subprocess.run([bestellcode, *map(str, arguments)], env=env, capture_output=True,
                          stdin=subprocess.DEVNULL, timeout=600)
    outputs.append(done.stdout + done.stderr)
    return Run(done)


def url(folder="INBOX", tls=True, port=None, host="127.0.0.1", user=USER):
    if port is None:
        port = server.imaps_port if tls else server.imap_port
    return f"{'imaps' if tls else 'imap'}://{user}@{host}:{port}/{folder}"


def without_origin(rows):
    return [{k: v for k, v in row.items() if k not in ("Quelle", "Nachricht", "UID")} for row in rows]


def maildir_files(folder):
    return sorted(f"{sub}/{p.name}" for sub in ("cur", "new") for p in (folder / sub).iterdir())


scratch = Path(tempfile.mkdtemp(prefix="tacho-imap-"))
os.chmod(scratch, 0o711)  # Dovecot's own users pass through to its folder
empty_home = scratch / "home-empty"
empty_home.mkdir()
server = Dovecot(scratch / "dovecot", PASSWORD)
halfway = Dovecot(scratch / "dovecot-halfway", PASSWORD)
try:
    inbox = server.folder("INBOX")
    for sub in ("cur", "new"):
        for mail in sorted((mails / "maildir" / sub).iterdir()):
            shutil.copy(mail, inbox / sub / mail.name)
    deliver(server.folder("Auftr&AOQ-ge"), [order_mail(1)])
    deliver(server.folder("Datum"), [order_mail(n) for n in (1, 2, 3)], apart=86400)  # 10, 11 and 12 January
    deliver(server.folder("Gross"), [order_mail(1), order_mail(2, attachment=bytes(range(256)) * 200_000),
                                     order_mail(3)])
    many = 5000  # a long folder: several fetch batches
    small = 300  # one fetch command, cut off in the middle
    removed = range(500, 511)  # taken away by another mail program while the folder is read
    deliver(server.folder("Entfernt"), [order_mail(n, attachment=bytes(20_000)) for n in range(1, 601)])
    for name in ("Klein", "Markieren"):
        deliver(server.folder(name), [order_mail(n) for n in range(1, small + 1)])
    deliver(server.folder("Viele"), [order_mail(n) for n in range(1, many + 1)])
    server.start()
    cert = server.cert

    # The fixture Maildir read over IMAP (TLS from the start and by STARTTLS) is read as from disk.
    before = server.flags("INBOX")
    files_before = maildir_files(inbox)
    disk = run("--csv", mails / "maildir")
    for tls in (True, False):
        imap = run("--csv", "--imap", url(tls=tls), "--cacert", cert)
        check(imap.status == disk.status, f"tls={tls}: status {imap.status}, from disk {disk.status}; {imap.err}")
        check(without_origin(imap.rows()) == without_origin(disk.rows()) and imap.rows(),
              f"tls={tls}: other orders over IMAP:\n{imap.out}\nfrom disk:\n{disk.out}")
        check([r["UID"] for r in imap.rows()] == [r["Nachricht"] for r in disk.rows()],
              f"tls={tls}: UIDs {[r['UID'] for r in imap.rows()]}")
        check({r["Quelle"] for r in imap.rows()} == {url(tls=tls)}, f"tls={tls}: Quelle {imap.rows()[:1]}")
        check("Nachrichten gelesen" not in imap.err, "a progress line on an error output that is no terminal")
    jsonl_disk = run("--jsonl", mails / "maildir")
    jsonl_imap = run("--jsonl", "--imap", url(), "--cacert", cert)

    def orders(output):
        result = []
        for line in output.splitlines():
            code = json.loads(line)
            uid = code["message"].pop("uid")
            for key in ("number", "file"):
                code["message"].pop(key)
            code.pop("source")
            result.append((uid, code))
        return result

    check([c for _, c in orders(jsonl_imap.out)] == [c for _, c in orders(jsonl_disk.out)],
          f"other JSON Lines over IMAP:\n{jsonl_imap.out}")
    check([u for u, _ in orders(jsonl_imap.out)] == [1, 2, 4, 5], f"UIDs in JSON Lines: {jsonl_imap.out[:300]}")
    text = run("--imap", url(), "--cacert", cert)
    check("Bestellcode 1 aus „" + url() + "“, UID 1, Zeile 5: gültig" in text.out, text.out[:300])

    # Reading changed nothing on the server, neither flags nor files.
    check(server.flags("INBOX") == before, f"flags after reading: {server.flags('INBOX')}, before: {before}")
    check(maildir_files(inbox) == files_before, f"Maildir after reading: {maildir_files(inbox)}")
    check(sorted(u for u, f in before.items() if "\\Seen" not in f) == [2, 5], f"unseen before: {before}")

    # --unseen searches on the server; --mark-seen sets \Seen on what was read, and only then.
    unseen = run("--csv", "--unseen", "--imap", url(), "--cacert", cert)
    check([r["UID"] for r in unseen.rows()] == ["2", "5"], f"--unseen: {unseen.out}")
    check(server.flags("INBOX") == before, "--unseen changed flags")
    marked = run("--csv", "--unseen", "--mark-seen", "--imap", url(), "--cacert", cert)
    check([r["UID"] for r in marked.rows()] == ["2", "5"] and marked.status == 1, f"--mark-seen: {marked.out}")
    after = server.flags("INBOX")
    check(all("\\Seen" in f for f in after.values()) and len(after) == 7, f"flags after --mark-seen: {after}")
    check(not list((inbox / "new").iterdir()) and all(p.name.split(":2,")[1].count("S") == 1
                                                       for p in (inbox / "cur").iterdir()),
          f"Maildir after --mark-seen: {maildir_files(inbox)}")
    none = run("--csv", "--unseen", "--imap", url(), "--cacert", cert)
    check(none.status == 2 and "ist keine ungelesene Nachricht." in none.err and len(none.rows()) == 0,
          f"nothing unseen: {none.status} {none.err}")

    # Another folder, its name with an umlaut (sent in modified UTF-7), written plain or %-encoded.
    for folder in ("Aufträge", "Auftr%C3%A4ge"):
        other = run("--csv", "--imap", url(folder), "--cacert", cert)
        check(other.status == 0 and [r["Vorname"] for r in other.rows()] == ["Kunde1"],
              f"folder {folder}: {other.status} {other.err} {other.out}")

    # --since: received on that day or later.
    for since, expected in (("2025-01-11", ["2", "3"]), ("12.01.2025", ["3"]), ("2025-02-01", [])):
        dated = run("--csv", "--since", since, "--imap", url("Datum"), "--cacert", cert)
        check([r["UID"] for r in dated.rows()] == expected, f"--since {since}: {dated.out} {dated.err}")
        if not expected:
            check(dated.status == 2 and "ist keine Nachricht seit dem 01.02.2025." in dated.err, dated.err)

    # A message of 68 MB (a 50 MB attachment) is no order mail: named, not fetched, the rest read.
    large = run("--csv", "--imap", url("Gross"), "--cacert", cert)
    check(large.status == 0 and [r["UID"] for r in large.rows()] == ["1", "3"], f"large: {large.status} {large.out}")
    check(re.search(r"UID 2 \(von Kunde 2 <kunde2@example.de>, Betreff „Bestellung 2“\): 70,\d MB groß, zu groß "
                    r"für eine Bestellmail \(höchstens 25 MB\); nicht gelesen", large.err), f"large: {large.err}")

    # Many messages: in several batches.
    bulk = run("--csv", "--imap", url("Viele"), "--cacert", cert)
    check(bulk.status == 0 and [r["UID"] for r in bulk.rows()] == [str(n) for n in range(1, many + 1)],
          f"{many} messages: status {bulk.status}, {len(bulk.rows())} rows; {bulk.err[:500]}")

    # Cut off inside a batch: what came is there, in order, and exactly the rest is named. With
    # --mark-seen, only what was read whole is marked read, and nothing that is named.
    def named_unread(err):
        found = re.search(r"Nicht gelesen: (\d+) Nachrichten? \(UID ([0-9–, ]+)\)\.", err)
        if not found:
            return None
        uids = []
        for part in found.group(2).split(", "):
            first, _, last = part.partition("–")
            uids += range(int(first), int(last or first) + 1)
        check(len(uids) == int(found.group(1)), f"named {found.group(1)} but listed {len(uids)}: {err}")
        return uids

    whole = CuttingProxy(server.imaps_port, 1 << 40, lambda: None)
    run("--csv", "--imap", url("Klein", port=whole.port), "--cacert", cert)
    whole.close()
    for name, options in (("Klein", []), ("Markieren", ["--mark-seen"])):
        proxy = CuttingProxy(server.imaps_port, whole.forwarded * 55 // 100, lambda: None)
        cut = run("--csv", *options, "--imap", url(name, port=proxy.port), "--cacert", cert)
        proxy.close()
        read = [int(r["UID"]) for r in cut.rows()]
        unread = named_unread(cut.err)
        check(proxy.cut and cut.status == 2 and unread, f"{name}: cut {proxy.cut}, {cut.status} {cut.err}")
        check(read == list(range(1, len(read) + 1)) and 0 < len(read) < small, f"{name}: read {read}")
        check(sorted(read + (unread or [])) == list(range(1, small + 1)), f"{name}: read {read}, named {unread}")
        seen = {uid for uid, f in server.flags(name).items() if "\\Seen" in f}
        if options:
            check(seen and seen <= set(read), f"{name}: marked {sorted(seen)}, read {read}")
        else:
            check(not seen, f"{name}: marked {sorted(seen)}")

    # Messages removed by another mail program while bestellcode reads the folder, after their sizes
    # were asked: each is named as gone (or read, if it came before), none taken for a mail without
    # a code, and every other one read.
    def expunge():
        import imaplib
        import ssl
        with imaplib.IMAP4_SSL("127.0.0.1", server.imaps_port,
                               ssl_context=ssl.create_default_context(cafile=str(cert))) as imap:
            imap.login(USER, PASSWORD)
            imap.select('"Entfernt"')
            imap.uid("STORE", f"{removed[0]}:{removed[-1]}", "+FLAGS.SILENT", "(\\Deleted)")
            imap.expunge()

    pausing = CuttingProxy(server.imaps_port, 2_000_000, expunge, go_on=True)
    taken = run("--csv", "--imap", url("Entfernt", port=pausing.port), "--cacert", cert)
    pausing.close()
    read = [int(r["UID"]) for r in taken.rows()]
    gone_named = [int(uid) for uid in re.findall(r"UID (\d+) ist nicht mehr im Ordner", taken.err)]
    check(pausing.cut and taken.status == 0, f"removed meanwhile: {pausing.cut} {taken.status} {taken.err[:500]}")
    check(gone_named and set(gone_named) <= set(removed), f"removed meanwhile, named: {gone_named}")
    check(sorted(read + gone_named) == list(range(1, 601)), f"removed meanwhile: read {read}, gone {gone_named}")
    check("kein Bestellcode" not in taken.err, f"removed meanwhile: {taken.err[:500]}")

    # The password from ~/.netrc, read by libcurl.
    netrc_home = scratch / "home-netrc"
    netrc_home.mkdir()
    (netrc_home / ".netrc").write_text(f"machine 127.0.0.1 login {USER} password {PASSWORD}\n")
    os.chmod(netrc_home / ".netrc", 0o600)
    from_netrc = run("--csv", "--imap", url(), "--cacert", cert, password=None, home=netrc_home)
    check(from_netrc.status == 1 and len(from_netrc.rows()) == 4, f"~/.netrc: {from_netrc.status} {from_netrc.err}")

    # The question on a terminal: the typing is not echoed; the progress line shows on that terminal.
    master, slave = pty.openpty()
    env = {k: v for k, v in os.environ.items() if k != "TACHO_IMAP_PASSWORD"}
    env["HOME"] = str(empty_home)

    def own_terminal():
        os.setsid()
        import fcntl
        import termios
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)

    child = subprocess.Popen([bestellcode, "--csv", "--imap", url(), "--cacert", str(cert)], stdin=slave,
                             stderr=slave, stdout=subprocess.PIPE, env=env, preexec_fn=own_terminal)
    os.close(slave)
    screen = b""
    answered = False
    deadline = time.monotonic() + 120
    while time.monotonic() < deadline:
        ready, _, _ = select.select([master], [], [], 1)
        if ready:
            try:
                data = os.read(master, 4096)
            except OSError:
                break
            if not data:
                break
            screen += data
        if not answered and "Passwort für laden@127.0.0.1: ".encode() in screen:
            os.write(master, PASSWORD.encode() + b"\n")
            answered = True
    try:
        prompted_out = child.communicate(timeout=60)[0]
    except subprocess.TimeoutExpired:
        child.kill()
        prompted_out = child.communicate()[0]
        failures.append(f"bestellcode did not end after the question: {screen!r}")
    os.close(master)
    outputs.append(screen + prompted_out)
    shown = screen.decode(errors="replace")
    check(answered, f"no question for the password on the terminal: {shown!r}")
    check(child.returncode == 1 and prompted_out.count(b"\r\n") == 5, f"after the question: {child.returncode}")
    check(PASSWORD not in shown, f"the typed password was echoed: {shown!r}")
    check("7 von 7 Nachrichten gelesen" in shown, f"no progress line on the terminal: {shown!r}")

    # The faults: each exits with 2, says why in German and writes no order.
    no_tls = NoStartTlsServer()
    unused_port = free_port()
    faults = [
        ("wrong password", ["--imap", url(), "--cacert", cert], {"password": "falsch-Geheim-17"},
         "hat die Anmeldung als „laden“ abgelehnt: Benutzername oder Passwort stimmt nicht."),
        ("unknown folder", ["--imap", url("Gibtsnicht"), "--cacert", cert], {},
         "Den Ordner „Gibtsnicht“ gibt es auf dem Server nicht"),
        ("certificate of an unknown authority", ["--imap", url()], {},
         "Das Zertifikat des Servers „127.0.0.1“ lässt sich nicht prüfen, deshalb wird kein Passwort gesendet "
         "(SSL certificate problem: self-signed certificate)"),
        ("certificate for another name", ["--imap", url(host="localhost"), "--cacert", cert], {},
         "Das Zertifikat des Servers „localhost“ lässt sich nicht prüfen"),
        ("no such certificate file", ["--imap", url(), "--cacert", scratch / "fehlt.pem"], {},
         "Die Zertifikatsdatei „" + str(scratch / "fehlt.pem") + "“ (--cacert) lässt sich nicht lesen"),
        ("password in the address", ["--imap", f"imaps://{USER}:{PASSWORD}@127.0.0.1:{server.imaps_port}/INBOX"],
         {}, "In der IMAP-Adresse steht ein Passwort."),
        ("no STARTTLS", ["--imap", url(tls=False, port=no_tls.port)], {},
         "Der Server „127.0.0.1“ bietet kein STARTTLS an; unverschlüsselt meldet bestellcode sich nicht an."),
        ("no password at all", ["--imap", url(), "--cacert", cert], {"password": None},
         "Für „laden@127.0.0.1“ ist kein Passwort zu finden."),
        ("line break in the folder", ["--imap", url("INBOX%0D%0At9 DELETE INBOX"), "--cacert", cert], {},
         "der Ordnername enthält Steuerzeichen"),
        ("quote in the folder", ["--imap", url('INBOX" DELETE "INBOX'), "--cacert", cert], {},
         "Anführungszeichen, „\\“, „*“ und „%“ werden in Ordnernamen nicht angenommen"),
        ("search in the address", ["--imap", url("INBOX?ALL"), "--cacert", cert], {},
         "eine Suche in der Adresse („?…“) gibt es hier nicht"),
        ("no server", ["--imap", url(port=unused_port)], {}, f"Keine Verbindung zu „127.0.0.1“, Port {unused_port}"),
    ]
    for name, arguments, options, message in faults:
        fault = run(*arguments, **options)
        check(fault.status == 2, f"{name}: status {fault.status}")
        check(message in fault.err, f"{name}: {fault.err!r}")
        check(fault.out == "", f"{name}: something on the output: {fault.out[:200]!r}")
    no_tls.close()
    check(no_tls.received and b"LOGIN" not in no_tls.received.upper() and b"AUTHENTICATE" not in
          no_tls.received.upper() and PASSWORD.encode() not in no_tls.received,
          f"the server without TLS was sent: {no_tls.received!r}")
    check(len(server.flags("INBOX")) == 7, "INBOX lost messages")

    # The server stopped halfway through fetching the third message, which is 2.5 MB long.
    deliver(halfway.folder("INBOX"), [order_mail(1), order_mail(2), order_mail(3, attachment=bytes(2_500_000)),
                                      order_mail(4), order_mail(5)])
    halfway.start()
    proxy = CuttingProxy(halfway.imaps_port, 1_500_000, halfway.stop)
    cut = run("--csv", "--imap", url(port=proxy.port), "--cacert", halfway.cert)
    proxy.close()
    check(proxy.cut, "the proxy never cut the connection")
    check(cut.status == 2 and [r["UID"] for r in cut.rows()] == ["1", "2"], f"halfway: {cut.status} {cut.out}")
    check(re.search(r"Die Verbindung zu „imaps://laden@127\.0\.0\.1:\d+/INBOX“ brach ab: .+ Nicht gelesen: "
                    r"3 Nachrichten \(UID 3–5\)\.", cut.err), f"halfway: {cut.err}")

    for output in outputs:
        check(PASSWORD.encode() not in output, f"the password in an output: {output[:500]!r}")
except BaseException:
    failures.append("the test broke off")
    raise
finally:
    server.stop()
    halfway.stop()
    if failures:
        for log in (server.log, halfway.log):
            if log.exists():
                print(f"--- {log}:\n" + "\n".join(log.read_text(errors="replace").splitlines()[-40:]))
    shutil.rmtree(scratch, ignore_errors=True)

for failure in failures:
    print("FAILED:", failure)
print(f"imap: {len(outputs)} runs of bestellcode, {len(failures)} failed checks")
sys.exit(1 if failures else 0)
