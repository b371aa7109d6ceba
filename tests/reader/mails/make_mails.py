#!/usr/bin/env python3
"""Writes the test mails of bestellcode with Python's own e-mail package, an encoder
independent of the reader: one mail per way mail programs send an order, an mbox file and a
Maildir folder of mixed mails. Run it again after changing it; the output is the same every run.

Usage: tests/reader/mails/make_mails.py   (writes next to itself)
"""

import copy
import email.generator
import email.policy
import io
import os
import pathlib
import shutil
from email.header import Header
from email.message import EmailMessage
from email.utils import formataddr

HERE = pathlib.Path(__file__).resolve().parent
HEADER = "Bestellcode bitte per Mail Verschicken:"
# A conversion for 170 €: Durchleuchttechnik, inverted displays, pointer-tip LEDs, reverse running.
ORDER = "0,2,2,-1,1,1,0,1,0,1,1,1,2,0,3,0,4,0,0,0,1,1,0,0,1,Jürgen,Weiß,Hauptstraße 7,80331,München"
# A dial-only order of another customer.
OTHER = "-1,-1,-1,-1,-1,0,1,0,0,0,1,0,-1,1,0,-1,0,0,0,0,0,0,0,0,1,Anna,Öztürk,Lindenweg 2,01067,Dresden"
SENDER = ("Jürgen Weiß", "juergen.weiss@example.de")
SUBJECT = "Bestellung Tachoumbau: 170 €"
DATE = "Tue, 14 Jan 2025 10:00:00 +0100"
POLICY = email.policy.SMTP  # CR LF line ends, as mail travels

PLAIN = f"Guten Tag,\n\nhier meine Bestellung (170 € laut Fenster):\n\n{HEADER}\n{ORDER}\n\nViele Grüße\nJürgen Weiß\n"
HTML = (
    "<html><head><style>p {{ margin: 0 }}</style><title>Bestellung</title></head><body>"
    "<div>Guten Tag,</div><div><br></div><p>hier meine Bestellung:</p>"
    "<p>{header}<br>\n{order}</p><div>Viele Gr&uuml;&szlig;e<br>J&uuml;rgen&nbsp;Wei&szlig;</div>"
    "</body></html>"
)


def html_body(order=ORDER):
    # Entities where an HTML editor writes them: in the address too.
    escaped = order.replace("ü", "&uuml;").replace("ß", "&szlig;").replace("Hauptstraße 7", "Hauptstra&szlig;e&nbsp;7")
    return HTML.format(header=HEADER, order=escaped)


def new_mail(name, subject=SUBJECT, sender=SENDER, subject_charset=None):
    mail = EmailMessage(policy=POLICY)
    mail["From"] = formataddr(sender)
    mail["To"] = "bestellung@tavix.de"
    mail["Subject"] = subject
    mail["Date"] = DATE
    mail["Message-ID"] = f"<{name}@example.de>"
    # The policy writes encoded words in UTF-8; a mail in another charset uses that one.
    mail.subject_charset = subject_charset
    return mail


def bytes_of(mail):
    out = io.BytesIO()
    email.generator.BytesGenerator(out, policy=mail.policy).flatten(mail)
    data = out.getvalue()
    charset = getattr(mail, "subject_charset", None)
    if charset:
        start = data.index(b"\r\nSubject: ") + 2
        end = data.index(b"\r\n", start)
        encoded = Header(str(mail["Subject"]), charset).encode().encode("ascii")
        data = data[:start] + b"Subject: " + encoded + data[end:]
    return data


def encoding_mails():
    mails = {}

    m = new_mail("qp")
    m.set_content(PLAIN, cte="quoted-printable")
    mails["qp"] = m

    m = new_mail("base64-plain")
    m.set_content(PLAIN, cte="base64")
    mails["base64-plain"] = m

    m = new_mail("base64-html")
    m.set_content(html_body(), subtype="html", cte="base64")
    mails["base64-html"] = m

    m = new_mail("html-only")
    m.set_content(html_body(), subtype="html", cte="quoted-printable")
    mails["html-only"] = m

    m = new_mail("alternative")
    m.set_content(PLAIN, cte="quoted-printable")
    m.add_alternative(html_body(), subtype="html", cte="quoted-printable")
    m.set_boundary("=_alternative")
    mails["alternative"] = m

    m = new_mail("windows-1252", subject_charset="windows-1252")
    m.set_content(PLAIN, charset="windows-1252", cte="8bit")
    mails["windows-1252"] = m

    m = new_mail("iso-8859-15", subject_charset="iso-8859-15")
    m.set_content(PLAIN, charset="iso-8859-15", cte="quoted-printable")
    mails["iso-8859-15"] = m

    inner = new_mail("forwarded-original")
    inner.set_content(PLAIN, cte="quoted-printable")
    m = new_mail("forwarded", subject="WG: " + SUBJECT)
    m.set_content("Hallo, anbei die Bestellung von Jürgen, weitergeleitet.\n")
    m.add_attachment(inner)
    m.set_boundary("=_forwarded")
    mails["forwarded"] = m

    m = new_mail("attachment")
    m.set_content(PLAIN, cte="base64")
    # A photo of the instrument, and an old order saved as a text file: attachments are not read.
    m.add_attachment(bytes(range(256)) * 64, maintype="image", subtype="jpeg", filename="tacho.jpg")
    m.add_attachment(f"{HEADER}\n{OTHER}\n", filename="alte-bestellung.txt")
    m.set_boundary("=_attachment")
    mails["attachment"] = m
    return mails


def mailbox_mails(mails):
    """The mixed mails of the mbox file and the Maildir folder, in order of delivery."""
    plain = new_mail("plain-other", subject="Tachoscheiben", sender=("Anna Öztürk", "anna@example.org"))
    plain.set_content(f"Hallo,\n\nFrom now on I order here:\n{HEADER}\n{OTHER}\n", cte="8bit")
    spam = new_mail("spam", subject="Gewinnspiel", sender=("Werbung", "info@example.com"))
    spam.set_content("From the desk of the prize committee: you have won!\n")
    invalid = new_mail("invalid", subject="Bestellung", sender=("Max Muster", "max@example.net"))
    invalid.set_content(f"{HEADER}\n-1,-1,a,-1\n")
    # The same order from another address of the same name is another sender's order.
    elsewhere = copy.deepcopy(mails["html-only"])
    elsewhere.replace_header("From", formataddr(("Jürgen Weiß", "j.weiss@firma.example")))
    repeat = copy.deepcopy(mails["qp"])
    repeat.replace_header("Message-ID", "<qp-again@example.de>")
    return [mails["qp"], plain, spam, elsewhere, invalid, repeat, mails["iso-8859-15"]]


def write_mbox(path, mails):
    # The mbox format as mail servers write it: a From_ line, the message with its lines in LF and
    # every line starting with "From " escaped as ">From ", then an empty line.
    with open(path, "wb") as out:
        for mail in mails:
            data = bytes_of(mail).replace(b"\r\n", b"\n")
            lines = [b">" + line if line.lstrip(b">").startswith(b"From ") else line for line in data.split(b"\n")]
            out.write(b"From " + SENDER[1].encode() + b" Tue Jan 14 10:00:00 2025\n")
            out.write(b"\n".join(lines).rstrip(b"\n") + b"\n\n")


def write_maildir(folder, mails):
    if folder.exists():
        shutil.rmtree(folder)
    for sub in ("cur", "new", "tmp"):
        (folder / sub).mkdir(parents=True)
    (folder / "tmp" / ".keep").write_bytes(b"")
    # Read mails lie in cur/ (with their flags), unread ones in new/; the number in front is the
    # time of delivery, which orders them across both.
    for i, mail in enumerate(mails):
        delivered = 1736845200 + 60 * i
        unread = i % 3 == 1
        name = f"{delivered}.M{i}P100.mail.example.de" + ("" if unread else ":2,S")
        (folder / ("new" if unread else "cur") / name).write_bytes(bytes_of(mail))


def main():
    mails = encoding_mails()
    for name, mail in mails.items():
        (HERE / f"{name}.eml").write_bytes(bytes_of(mail))
    mixed = mailbox_mails(mails)
    write_mbox(HERE / "mixed.mbox", mixed)
    write_maildir(HERE / "maildir", mixed)


if __name__ == "__main__":
    main()
