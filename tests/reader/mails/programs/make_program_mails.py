#!/usr/bin/env python3
"""Writes the order mails in the forms that the customers' mail programs send, and the small
mails of how a wrapped value line can arrive, together with expected.json: for each mail the
values the customer typed, or what the shop must be told instead.

The mails are written out byte by byte from the published formats, the way each program is
documented to lay them out: the header fields and MIME structure by hand (RFC 5322, 2045, 2046,
2387), format=flowed lines by the wrapping rules of RFC 3676 section 4 (flow() below), TNEF
(winmail.dat) from MS-OXTNEF and its compressed RTF from MS-OXRTFCP. Python's e-mail package
encodes what it has an encoder for: quoted-printable (email.quoprimime), base64
(email.base64mime) and encoded words in header fields (email.header). Each mail is parsed back
with Python's e-mail parser, unwrapped by RFC 3676 (unflow() below) and compared with what the
customer typed, so a fixture cannot silently carry another value than expected.json says.

Dates, boundaries and message ids are fixed: running it again gives the same bytes.

Usage: tests/reader/mails/programs/make_program_mails.py   (writes next to itself)
"""

import base64
import email
import email.policy
import html
import json
import pathlib
import re
import struct
import zlib
from email import base64mime, quoprimime
from email.header import Header

HERE = pathlib.Path(__file__).resolve().parent
HEADER = "Bestellcode bitte per Mail Verschicken:"
# A conversion for 170 €: Durchleuchttechnik, inverted displays, pointer-tip LEDs, reverse running.
OPTIONS = "0,2,2,-1,1,1,0,1,0,1,1,1,2,0,3,0,4,0,0,0,1,1,0,0,1"
SHOP = "bestellung@tavix.de"
DATE = "Tue, 14 Jan 2025 10:00:00 +0100"
CAPTIONS = {25: "Vorname", 26: "Nachname", 27: "Straße + Hausnummer", 28: "PLZ", 29: "Ort"}


class Customer:
    def __init__(self, first, last, street, postcode, town, address):
        self.first, self.last, self.street, self.postcode, self.town = first, last, street, postcode, town
        self.address = address  # the sender's mail address

    @property
    def name(self):
        return f"{self.first} {self.last}"

    @property
    def values(self):
        return OPTIONS.split(",") + [self.first, self.last, self.street, self.postcode, self.town]

    @property
    def line(self):
        return ",".join(self.values)


# Invented customers. Their value lines are longer than any mail program's line, and each is
# long in its own way, so that the one wrapping rule breaks it inside the street, at the
# street's own space, or right after a comma.
JUERGEN = Customer("Jürgen", "Weiß", "Hauptstraße 7", "80331", "München", "juergen.weiss@example.de")
HANS = Customer("Hans-Jürgen", "Weißmüller", "Sonnenblumenstraße 7", "82256", "Fürstenfeldbruck",
                "hj.weissmueller@example.de")
MARIE = Customer("Marie-Luise", "Schwarzmüller", "Große Bäckerstraße 12", "01936", "Königsbrück",
                 "ml.schwarzmueller@example.org")
GERD = Customer("Gerd", "Hölscher", "Schützenhofstraße 15", "21335", "Lüneburg", "gerd.hoelscher@example.net")
ANNEGRET = Customer("Annegret", "Schäfer-Lütkemeyer", "Am Kühlen Grunde 3", "49074", "Osnabrück",
                    "a.schaefer@example.de")
KARL = Customer("Karl-Heinz", "Schmitt", "Schloßstraße 4", "97070", "Würzburg", "k.schmitt@example.de")
DOERTE = Customer("Dörte", "Brückner", "Kirchgäßchen 3", "55116", "Mainz", "doerte.brueckner@example.de")
FRIEDRICH = Customer("Friedrich", "Bäumer", "Zur Mühle 1", "33098", "Paderborn", "f.baeumer@example.de")
LENA = Customer("Lena", "Groß", "Mühlenstraße 21", "23552", "Lübeck", "lena.gross@example.com")
GISELA = Customer("Gisela", "Köhler", "Fröbelstraße 9", "02826", "Görlitz", "gisela.koehler@example.net")
SARKA = Customer("Šárka", "Žižek", "Löwenstraße 3", "14913", "Jüterbog", "sarka.zizek@example.org")

# --- the published formats, written out -------------------------------------------------------

CRLF = "\r\n"


def crlf(text):
    return text.replace("\r\n", "\n").replace("\n", CRLF)


def encoded_word(text, charset="utf-8"):
    return Header(text, charset).encode()


def mailbox(name, address):
    if name.isascii():
        return f"{name} <{address}>"
    return f"{encoded_word(name)} <{address}>"


def qp(text, charset):
    """Quoted-printable of `text` in `charset`, lines of at most 76 characters, trailing spaces as =20."""
    return quoprimime.body_encode(text.encode(charset).decode("latin-1"), maxlinelen=76, eol=CRLF)


def b64(data):
    return base64mime.body_encode(data, maxlinelen=76, eol=CRLF)


def part(headers, body):
    """A MIME entity: header fields as written (folded lines included) and a body of str or bytes."""
    head = "".join(f"{field}{CRLF}" for field in headers) + CRLF
    if isinstance(body, str):
        body = body.encode("ascii")
    return head.encode("utf-8") + body


def multipart(boundary, parts, preamble=""):
    out = preamble.encode("ascii") + (CRLF.encode() if preamble else b"")
    for p in parts:
        out += f"--{boundary}{CRLF}".encode() + p + CRLF.encode()
    return out + f"--{boundary}--{CRLF}".encode()


def flow(text, width, delsp, quote=""):
    """Wraps `text` as RFC 3676 section 4.2 generates flowed lines: each line at most `width`
    characters, its quote marks and trailing spaces counted; a break after a space that fits,
    the space kept at the end of the line (with DelSp=yes one more space marks the break).
    A word longer than a line is broken inside only with DelSp=yes, where the inserted space
    marks the break; without it the word stays whole. Lines that start with a space, "From " or
    ">" are space-stuffed; quoted lines get the marks and one space. "-- " never flows."""
    prefix = quote + " " if quote else ""
    out = []
    for paragraph in text.split("\n"):
        if paragraph == "-- ":
            out.append(prefix + paragraph)
            continue
        if quote and not paragraph:
            out.append(quote)
            continue
        rest = paragraph.rstrip(" ")
        while True:
            stuffing = " " if not quote and (rest.startswith((" ", ">", "From "))) else ""
            room = width - len(prefix) - len(stuffing)
            if len(rest) <= room:
                out.append(prefix + stuffing + rest)
                break
            limit = room - (1 if delsp else 0)
            cut = rest.rfind(" ", 0, limit)
            if cut > 0:
                line, rest = rest[: cut + 1], rest[cut + 1 :]
            elif delsp:
                line, rest = rest[:limit], rest[limit:]
            else:
                cut = rest.find(" ")
                if cut < 0:
                    out.append(prefix + stuffing + rest)
                    break
                line, rest = rest[: cut + 1], rest[cut + 1 :]
            out.append(prefix + stuffing + line + (" " if delsp else ""))
    return "\n".join(out)


def unflow(text, delsp):
    """RFC 3676 section 4.1, for the generator's own check: a line ending in a space continues
    on the next line of the same quote depth, the space deleted with DelSp=yes; one space after
    the quote marks is stuffing; "-- " is fixed."""
    lines = text.replace("\r\n", "\n").split("\n")
    out, current, depth_of = [], None, None
    for raw in lines:
        depth = len(raw) - len(raw.lstrip(">"))
        content = raw[depth:]
        if content.startswith(" "):
            content = content[1:]
        flowed = content.endswith(" ") and content != "-- "
        if current is not None and depth == depth_of:
            current += content
        else:
            if current is not None:
                out.append(">" * depth_of + (" " if depth_of else "") + current)
            current, depth_of = content, depth
        if flowed:
            if delsp:
                current = current[:-1]
        else:
            out.append(">" * depth_of + (" " if depth_of else "") + current)
            current = None
    if current is not None:
        out.append(">" * depth_of + (" " if depth_of else "") + current)
    return "\n".join(out)


def hard_wrap(text, width):
    """Gmail's plain text mode: lines of at most `width` characters, broken at a space that is
    dropped, no format=flowed; a word longer than a line stays whole."""
    out = []
    for paragraph in text.split("\n"):
        rest = paragraph
        while len(rest) > width:
            cut = rest.rfind(" ", 0, width + 1)
            if cut <= 0:
                cut = rest.find(" ")
                if cut < 0:
                    break
            out.append(rest[:cut])
            rest = rest[cut + 1 :]
        out.append(rest)
    return "\n".join(out)


# --- TNEF (MS-OXTNEF) and compressed RTF (MS-OXRTFCP) -----------------------------------------

RTF_PREBUF = (
    b"{\\rtf1\\ansi\\mac\\deff0\\deftab720{\\fonttbl;}{\\f0\\fnil \\froman \\fswiss \\fmodern \\fscript "
    b"\\fdecor MS Sans SerifSymbolArialTimes New RomanCourier{\\colortbl\\red0\\green0\\blue0\r\n\\par "
    b"\\pard\\plain\\f0\\fs20\\b\\i\\u\\tab\\tx"
)
assert len(RTF_PREBUF) == 207


def compressed_rtf(rtf):
    """MS-OXRTFCP "LZFu": every byte a literal, then the reference to the write position that
    ends the stream. Valid for every reader; Outlook's own output also has back references."""
    tokens = [bytes([b]) for b in rtf]
    end = (len(RTF_PREBUF) + len(rtf)) % 4096
    tokens.append(struct.pack(">H", end << 4))
    data = b""
    for start in range(0, len(tokens), 8):
        run = tokens[start : start + 8]
        control = sum(1 << i for i, t in enumerate(run) if len(t) == 2)
        data += bytes([control]) + b"".join(run)
    crc = zlib.crc32(data, 0xFFFFFFFF) ^ 0xFFFFFFFF  # MS-OXRTFCP's CRC: no initial or final inversion
    return struct.pack("<III", len(data) + 12, len(rtf), 0x75465A4C) + struct.pack("<I", crc) + data


PT_LONG, PT_UNICODE, PT_BINARY = 0x0003, 0x001F, 0x0102
PR_BODY, PR_RTF_COMPRESSED, PR_INTERNET_CPID, PR_MESSAGE_CODEPAGE = 0x1000, 0x1009, 0x3FDE, 0x3FFD


def mapi_props(props):
    out = struct.pack("<I", len(props))
    for kind, ident, value in props:
        out += struct.pack("<HH", kind, ident)
        if kind == PT_LONG:
            out += struct.pack("<I", value)
        else:
            out += struct.pack("<II", 1, len(value)) + value + b"\0" * (-len(value) % 4)
    return out


def tnef_attribute(level, ident, kind, data):
    return struct.pack("<BI", level, (kind << 16) | ident) + struct.pack("<I", len(data)) + data + \
        struct.pack("<H", sum(data) % 65536)


def winmail_dat(subject, body=None, body_property=None, rtf=None):
    """A TNEF stream as Outlook writes a message in its Rich Text format: the version, the code
    page, the message class, subject and date, optionally the body as the down-level attribute
    attBody (Windows-1252), then the MAPI properties: the body as PR_BODY (UTF-16) and the
    compressed RTF."""
    msg = 0x01
    out = struct.pack("<IH", 0x223E9F78, 0x4B1D)
    out += tnef_attribute(msg, 0x9006, 0x0008, struct.pack("<I", 0x00010000))  # attTnefVersion
    out += tnef_attribute(msg, 0x9007, 0x0006, struct.pack("<II", 1252, 0))  # attOemCodepage
    out += tnef_attribute(msg, 0x8008, 0x0007, b"IPM.Microsoft Mail.Note\0")  # attMessageClass
    out += tnef_attribute(msg, 0x8004, 0x0001, subject.encode("cp1252") + b"\0")  # attSubject
    out += tnef_attribute(msg, 0x8005, 0x0003, struct.pack("<7H", 2025, 1, 14, 10, 0, 0, 2))  # attDateSent
    if body is not None:
        out += tnef_attribute(msg, 0x800C, 0x0002, crlf(body).encode("cp1252"))  # attBody
    props = [(PT_LONG, PR_INTERNET_CPID, 1252), (PT_LONG, PR_MESSAGE_CODEPAGE, 1252)]
    if body_property is not None:
        props.append((PT_UNICODE, PR_BODY, crlf(body_property).encode("utf-16-le") + b"\0\0"))
    if rtf is not None:
        props.append((PT_BINARY, PR_RTF_COMPRESSED, compressed_rtf(rtf)))
    out += tnef_attribute(msg, 0x9003, 0x0006, mapi_props(props))  # attMsgProps
    return out


def rtf_of(text):
    """The text as Outlook's RTF editor saves it: paragraphs as \\par, other than ASCII as \\'xx."""
    escaped = "".join(c if ord(c) < 128 else "\\'%02x" % c.encode("cp1252")[0] for c in text)
    body = escaped.replace("\n", "\\par\r\n")
    return ("{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Calibri;}}\r\n"
            "\\viewkind4\\uc1\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang7 " + body + "}\r\n").encode("ascii")


# --- the mails --------------------------------------------------------------------------------


def letter(customer, greeting="Guten Tag,", intro="hier meine Bestellung aus dem Fenster:", code=None):
    code = code if code is not None else customer.line
    return f"{greeting}\n\n{intro}\n\n{HEADER}\n{code}\n\nViele Grüße\n{customer.name}\n"


def apple_mail(name, customer, text, **extra):
    headers = [
        f"From: {mailbox(customer.name, customer.address)}",
        "Content-Type: text/plain;\r\n\tcharset=utf-8;\r\n\tdelsp=yes;\r\n\tformat=flowed",
        "Content-Transfer-Encoding: quoted-printable",
        "Mime-Version: 1.0 (Mac OS X Mail 16.0 \\(3826.300.87.4.3\\))",
        f"Subject: {extra.get('subject', 'Bestellung Tachoumbau')}",
        f"Message-Id: <{name}@example.de>",
        f"Date: {DATE}",
        f"To: {SHOP}",
        "X-Mailer: Apple Mail (2.3826.300.87.4.3)",
    ]
    if "in_reply_to" in extra:
        headers[5:5] = [f"In-Reply-To: <{extra['in_reply_to']}>", f"References: <{extra['in_reply_to']}>"]
    return part(headers, qp(flow(text, 78, delsp=True), "utf-8"))


def ios_mail_bytes(name, customer, text):
    return part([
        f"Content-Type: text/plain; charset=utf-8; format=flowed; delsp=yes",
        "Content-Transfer-Encoding: quoted-printable",
        "Mime-Version: 1.0 (1.0)",
        f"Subject: Bestellung Tachoumbau",
        f"From: {mailbox(customer.name, customer.address)}",
        f"Message-Id: <{name}@example.de>",
        f"Date: {DATE}",
        f"To: {SHOP}",
        "X-Mailer: iPhone Mail (22C152)",
    ], qp(flow(text, 78, delsp=True), "utf-8"))


def thunderbird_alternative(name, customer):
    text = letter(customer) + "\n-- \nAnnegret Schäfer-Lütkemeyer\nAm Kühlen Grunde 3, 49074 Osnabrück\n"
    html = ("<!DOCTYPE html>\n<html>\n  <head>\n    <meta http-equiv=\"content-type\" content=\"text/html; "
            "charset=UTF-8\">\n  </head>\n  <body>\n    <p>Guten Tag,</p>\n    <p>hier meine Bestellung aus dem "
            f"Fenster:</p>\n    <p>{HEADER}<br>\n      {customer.line}</p>\n    <p>Viele Grüße<br>\n      "
            f"{customer.name}</p>\n    <div class=\"moz-signature\">-- <br>\n      Annegret Schäfer-Lütkemeyer<br>\n"
            "      Am Kühlen Grunde 3, 49074 Osnabrück</div>\n  </body>\n</html>\n")
    boundary = "------------0hDZ2nJ7tWcVx5Qm9LpR3aKs"
    plain = part(["Content-Type: text/plain; charset=UTF-8; format=flowed", "Content-Transfer-Encoding: 8bit"],
                 crlf(flow(text, 72, delsp=False)).encode("utf-8"))
    rich = part(["Content-Type: text/html; charset=UTF-8", "Content-Transfer-Encoding: 8bit"],
                crlf(html).encode("utf-8"))
    return part([
        "Content-Type: multipart/alternative;",
        f' boundary="{boundary}"',
        f"Message-ID: <{name}@example.de>",
        f"Date: {DATE}",
        "MIME-Version: 1.0",
        "User-Agent: Mozilla Thunderbird",
        "Content-Language: de-DE",
        f"To: {SHOP}",
        f"From: {mailbox(customer.name, customer.address)}",
        "Subject: Bestellung Tachoumbau",
    ], multipart(boundary, [plain, rich], "This is a multi-part message in MIME format."))


def outlook_plain(customer, extra_top=""):
    # Outlook's text version of a Word-edited mail: every paragraph followed by an empty line, an
    # empty paragraph as a line of one space; typographic quotes and the euro sign of Windows-1252.
    paragraphs = [extra_top] if extra_top else []
    paragraphs += ["Guten Tag,", " ", "hier meine Bestellung, mit \u201eBestellcode Kopieren\u201c aus dem Fenster "
                   "kopiert (170 \u20ac):", " ", HEADER, customer.line, " ", "Mit freundlichen Grüßen", customer.name]
    return "".join(p + "\n\n" for p in paragraphs)


def outlook_html(customer, image=None):
    def p(text):
        return f"<p class=MsoNormal>{text}<o:p></o:p></p>\n"

    empty = "<p class=MsoNormal><o:p>&nbsp;</o:p></p>\n"
    picture = (f"<p class=MsoNormal><img width=320 height=240 style='width:3.3333in;height:2.5in' "
               f"id=\"Grafik_x0020_1\" src=\"cid:{image}\" alt=\"Tacho\"><o:p></o:p></p>\n" if image else "")
    return (
        "<html xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
        "xmlns:w=\"urn:schemas-microsoft-com:office:word\" xmlns:m=\"http://schemas.microsoft.com/office/2004/12/omml\" "
        "xmlns=\"http://www.w3.org/TR/REC-html40\">"
        "<head><meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">"
        "<meta name=Generator content=\"Microsoft Word 15 (filtered medium)\">"
        "<style><!--\n/* Style Definitions */\np.MsoNormal, li.MsoNormal, div.MsoNormal\n\t{margin:0cm;\n\t"
        "font-size:11.0pt;\n\tfont-family:\"Calibri\",sans-serif;}\n--></style></head>"
        "<body lang=DE link=\"#0563C1\" vlink=\"#954F72\" style='word-wrap:break-word'><div class=WordSection1>\n"
        + p("Guten Tag,") + empty
        + p("hier meine Bestellung, mit \u201eBestellcode Kopieren\u201c aus dem Fenster kopiert (170&nbsp;\u20ac):")
        + empty + p(HEADER) + p(customer.line) + picture + empty
        + p("Mit freundlichen Grüßen") + p(customer.name)
        + "</div></body></html>"
    )


def outlook_alternative(name, customer):
    boundary = "----=_NextPart_000_0001_01DB6654.3C2F5E20"
    plain = part(['Content-Type: text/plain;\r\n\tcharset="windows-1252"', "Content-Transfer-Encoding: quoted-printable"],
                 qp(outlook_plain(customer), "cp1252"))
    rich = part(['Content-Type: text/html;\r\n\tcharset="windows-1252"', "Content-Transfer-Encoding: quoted-printable"],
                qp(outlook_html(customer), "cp1252"))
    return part([
        f"From: {mailbox(customer.name, customer.address)}",
        f"To: <{SHOP}>",
        "Subject: Bestellung Tachoumbau",
        f"Date: {DATE}",
        f"Message-ID: <000001db6654$3c2f5e20$b48e1a60$@example.de>",
        "MIME-Version: 1.0",
        f'Content-Type: multipart/alternative;\r\n\tboundary="{boundary}"',
        "X-Mailer: Microsoft Outlook 16.0",
        "Thread-Index: AdtmVDwvXiC0jhpgQ0a1m2wXyZ8AbA==",
        "Content-Language: de",
    ], multipart(boundary, [plain, rich], "Dies ist eine mehrteilige Nachricht im MIME-Format."))


def png_bytes(width=4, height=3):
    """A small real PNG (the photo of the instrument, inline)."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + bytes([40, 40, 40]) * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def outlook_related(name, customer):
    cid = "image001.png@01DB6654.3C2F5E20"
    related, alternative = "_004_AM9PR10MB4321ABCD_", "_000_AM9PR10MB4321ABCD_"
    plain = part(['Content-Type: text/plain; charset="Windows-1252"', "Content-Transfer-Encoding: quoted-printable"],
                 qp(outlook_plain(customer).replace(HEADER, f"[cid:{cid}]\n\n{HEADER}"), "cp1252"))
    rich = part(['Content-Type: text/html; charset="Windows-1252"', "Content-Transfer-Encoding: quoted-printable"],
                qp(outlook_html(customer, image=cid), "cp1252"))
    image = part([
        'Content-Type: image/png; name="image001.png"',
        'Content-Description: image001.png',
        'Content-Disposition: inline; filename="image001.png"; size=%d;\r\n\tcreation-date="Tue, 14 Jan 2025 09:00:00 GMT";'
        '\r\n\tmodification-date="Tue, 14 Jan 2025 09:00:00 GMT"' % len(png_bytes()),
        f"Content-ID: <{cid}>",
        "Content-Transfer-Encoding: base64",
    ], b64(png_bytes()))
    inner = part([f'Content-Type: multipart/alternative;\r\n\tboundary="{alternative}"'],
                 multipart(alternative, [plain, rich]))
    return part([
        f"From: {mailbox(customer.name, customer.address)}",
        f'To: "{SHOP}" <{SHOP}>',
        "Subject: Bestellung Tachoumbau",
        "Thread-Topic: Bestellung Tachoumbau",
        "Thread-Index: AQHbZlQ8L14gtI4aYENGtZtsF8mfAA==",
        f"Date: {DATE}",
        "Message-ID: <AM9PR10MB4321ABCD@AM9PR10MB4321.eurprd10.example.de>",
        "Accept-Language: de-DE, en-US",
        "Content-Language: de-DE",
        "X-MS-Has-Attach: yes",
        "X-MS-TNEF-Correlator:",
        f'Content-Type: multipart/related;\r\n\tboundary="{related}";\r\n\ttype="multipart/alternative"',
        "MIME-Version: 1.0",
    ], multipart(related, [inner, image]))


def outlook_tnef_mail(name, customer, tnef, with_empty_text=False):
    fields = [
        f"From: {mailbox(customer.name, customer.address)}",
        f'To: "{SHOP}" <{SHOP}>',
        "Subject: Bestellung Tachoumbau",
        "Thread-Topic: Bestellung Tachoumbau",
        f"Date: {DATE}",
        f"Message-ID: <{name}@example.de>",
        "Content-Language: de-DE",
        "X-MS-Has-Attach:",
        f"X-MS-TNEF-Correlator: <{name}@example.de>",
        "MIME-Version: 1.0",
    ]
    attachment = ['Content-Type: application/ms-tnef; name="winmail.dat"', "Content-Transfer-Encoding: base64",
                  'Content-Disposition: attachment; filename="winmail.dat"']
    if not with_empty_text:
        return part(fields + attachment, b64(tnef))
    boundary = "_002_AM9PR10MB9876EFAB_"
    text = part(['Content-Type: text/plain; charset="us-ascii"', "Content-Transfer-Encoding: 7bit"], CRLF)
    return part(fields + [f'Content-Type: multipart/mixed;\r\n\tboundary="{boundary}"'],
                multipart(boundary, [text, part(attachment, b64(tnef))]))


def gmail_text(customer):
    return f"Guten Tag,\n\n{HEADER}\n{customer.line}\n\nViele Grüße\n{customer.name}\n"


def gmail_fields(name, customer, content_type):
    return ["MIME-Version: 1.0", f"From: {mailbox(customer.name, customer.address)}", f"Date: {DATE}",
            f"Message-ID: <{name}@mail.example.com>", "Subject: Bestellung Tachoumbau", f"To: {SHOP}", content_type]


def gmail_alternative(name, customer):
    html = (f'<div dir="ltr"><div>Guten Tag,</div><div><br></div><div>{HEADER}</div><div>{customer.line}</div>'
            f'<div><br></div><div>Viele Grüße</div><div>{customer.name}</div></div>\n')
    boundary = "000000000000b4f2a1062b9c8d3e"
    return part(gmail_fields(name, customer, f'Content-Type: multipart/alternative; boundary="{boundary}"'),
                multipart(boundary, [
                    part(['Content-Type: text/plain; charset="UTF-8"', "Content-Transfer-Encoding: base64"],
                         b64(crlf(gmail_text(customer)).encode("utf-8"))),
                    part(['Content-Type: text/html; charset="UTF-8"', "Content-Transfer-Encoding: base64"],
                         b64(crlf(html).encode("utf-8"))),
                ]))


def gmail_plain_text_mode(name, customer):
    fields = gmail_fields(name, customer, 'Content-Type: text/plain; charset="UTF-8"')
    return part(fields + ["Content-Transfer-Encoding: quoted-printable"], qp(hard_wrap(gmail_text(customer), 78), "utf-8"))


def webmail_html(name, customer):
    def entities(text):
        for c, e in (("ä", "&auml;"), ("ö", "&ouml;"), ("ü", "&uuml;"), ("ß", "&szlig;"), ("Ö", "&Ouml;")):
            text = text.replace(c, e)
        return text

    html = ('<html><head></head><body><div style="font-family: Verdana;font-size: 12.0px;"><div>Guten Tag,</div>'
            f'<div>&nbsp;</div><div>{HEADER}<br/>{entities(customer.line)}</div><div>&nbsp;</div>'
            f'<div>Viele Gr&uuml;&szlig;e<br/>{entities(customer.name)}</div></div></body></html>\n')
    return part([
        f"From: {mailbox(customer.name, customer.address)}",
        f"To: {SHOP}",
        "Subject: Bestellung Tachoumbau",
        "Content-Type: text/html; charset=UTF-8",
        f"Date: {DATE}",
        "Importance: normal",
        "Sensitivity: Normal",
        "Content-Transfer-Encoding: quoted-printable",
        "MIME-Version: 1.0",
        f"Message-ID: <trinity-{name}@webmail.example.net>",
    ], qp(html, "utf-8"))


def mobile_iso_8859_15(name, customer):
    text = letter(customer, intro="hier meine Bestellung für 170 €, vom Handy geschickt:")
    return part([
        f"From: {encoded_word(customer.name, 'iso-8859-15')} <{customer.address}>",
        f"To: {SHOP}",
        f"Subject: {encoded_word('Bestellung Tachoumbau: 170 €', 'iso-8859-15')}",
        f"Date: {DATE}",
        f"Message-ID: <{name}@example.org>",
        "MIME-Version: 1.0",
        "Content-Type: text/plain; charset=ISO-8859-15",
        "Content-Transfer-Encoding: 8bit",
    ], crlf(text).encode("iso-8859-15"))


def apple_reply(name, customer):
    # The customer answers the shop's question, which quoted the order: the order two levels deep.
    top = f"Das Auto ist Baujahr 1998. Bitte mit Expressversand, den Aufpreis zahle ich gern.\n\nViele Grüße\n{customer.name}\n"
    shop = (f"Am 14.01.2025 um 09:12 schrieb Tavix Bestellannahme <{SHOP}>:\n\nGuten Tag Herr Weiß,\n\ndanke für "
            "Ihre Bestellung. Aus welchem Baujahr ist das Fahrzeug?\n\nMit freundlichen Grüßen\nTavix\n\n"
            f"Am 13.01.2025 um 18:42 schrieb {customer.name} <{customer.address}>:\n")
    text = (flow(top, 78, delsp=True) + "\n" + flow(shop, 78, delsp=True, quote=">") + "\n"
            + flow(letter(customer).rstrip("\n"), 78, delsp=True, quote=">>") + "\n")
    return part([
        f"From: {mailbox(customer.name, customer.address)}",
        "Content-Type: text/plain;\r\n\tcharset=utf-8;\r\n\tdelsp=yes;\r\n\tformat=flowed",
        "Content-Transfer-Encoding: quoted-printable",
        "Mime-Version: 1.0 (Mac OS X Mail 16.0 \\(3826.300.87.4.3\\))",
        "Subject: Re: Bestellung Tachoumbau",
        f"In-Reply-To: <{name}-shop@tavix.de>",
        f"References: <{name}-original@example.de> <{name}-shop@tavix.de>",
        f"Message-Id: <{name}@example.de>",
        f"Date: {DATE}",
        f"To: {SHOP}",
        "X-Mailer: Apple Mail (2.3826.300.87.4.3)",
    ], qp(text, "utf-8"))


def thunderbird_forward(name, customer):
    inner = ios_mail_bytes(f"{name}-original", customer, letter(customer))
    boundary = "------------q8Xy3LmT2vRbN6kWc1JhZ0aP"
    note = part(["Content-Type: text/plain; charset=UTF-8; format=flowed", "Content-Transfer-Encoding: 8bit"],
                crlf(flow("Hallo Bestellannahme,\n\ndiese Bestellung kam versehentlich an info@tavix.de, "
                          "bitte übernehmen.\n\nGruß\nMonika Lehmann\n", 72, delsp=False)).encode("utf-8"))
    attached = part(['Content-Type: message/rfc822; charset=UTF-8; name="Bestellung Tachoumbau.eml"',
                     'Content-Disposition: attachment; filename="Bestellung Tachoumbau.eml"'], inner)
    return part([
        "Content-Type: multipart/mixed;",
        f' boundary="{boundary}"',
        f"Message-ID: <{name}@tavix.de>",
        f"Date: {DATE}",
        "MIME-Version: 1.0",
        "User-Agent: Mozilla Thunderbird",
        "Content-Language: de-DE",
        f"To: {SHOP}",
        "From: Monika Lehmann <info@tavix.de>",
        "Subject: Fwd: Bestellung Tachoumbau",
    ], multipart(boundary, [note, attached], "This is a multi-part message in MIME format."))


# --- the wrapped value line, case by case (RFC 3676, and mail that declares no flowed format) ---

WRAP_CASES = [
    # name, Content-Type parameters, transfer encoding, container, the value line's physical lines
    # (after the transfer decoding), the positions whose joining the reader cannot know.
    ("flowed-delsp-inside-word", "; format=flowed; delsp=yes", "8bit", "single",
     ["{o},Jürgen,Weiß,Hauptstra ", "ße 7,80331,München"], []),
    ("flowed-delsp-at-space", "; format=flowed; delsp=yes", "8bit", "single",
     ["{o},Jürgen,Weiß,Hauptstraße  ", "7,80331,München"], []),
    ("flowed-delsp-after-comma", "; format=flowed; delsp=yes", "8bit", "single",
     ["{o},Jürgen,Weiß, ", "Hauptstraße 7,80331,München"], []),
    # Broken before the street's own space: the next line starts with it and is space-stuffed.
    ("flowed-delsp-space-stuffed", "; format=flowed; delsp=yes", "8bit", "single",
     ["{o},Jürgen,Weiß,Hauptstraße ", "  7,80331,München"], []),
    ("flowed-at-space", "; format=flowed", "8bit", "single",
     ["{o},Jürgen,Weiß,Hauptstraße ", "7,80331,München"], []),
    ("flowed-delsp-no-at-space", "; format=flowed; delsp=no", "8bit", "single",
     ["{o},Jürgen,Weiß,Hauptstraße ", "7,80331,München"], []),
    # Parameter names and values are case-insensitive and may be quoted (RFC 2045).
    ("flowed-delsp-parameters-spelt-otherwise", '; Format="Flowed"; DelSp="Yes"', "8bit", "single",
     ["{o},Jürgen,Weiß,Hauptstra ", "ße 7,80331,München"], []),
    # The flowed break's space arrives as =20, with a quoted-printable soft break right before it.
    ("flowed-delsp-qp-soft-break-beside", "; format=flowed; delsp=yes", "qp-by-hand", "single",
     ["{o},Jürgen,Weiß,Hauptstraße  ", "7,80331,München"], []),
    ("flowed-delsp-qp", "; format=flowed; delsp=yes", "quoted-printable", "single",
     ["{o},Jürgen,Weiß,Hauptstra ", "ße 7,80331,München"], []),
    ("flowed-delsp-in-alternative", "; format=flowed; delsp=yes", "8bit", "alternative",
     ["{o},Jürgen,Weiß,Hauptstra ", "ße 7,80331,München"], []),
    ("flowed-delsp-windows-1252", "; format=flowed; delsp=yes", "8bit-windows-1252", "single",
     ["{o},Jürgen,Weiß,Hauptstra ", "ße 7,80331,München"], []),
    # The signature separator "-- " right after the value line is no flowed line and no value.
    ("flowed-delsp-signature", "; format=flowed; delsp=yes", "8bit", "signature",
     ["{o},Jürgen,Weiß,Hauptstraße  ", "7,80331,München"], []),
    # A fixed line break inside the street of a flowed mail: not a soft break, and no wrapper
    # following RFC 3676 puts one there.
    ("flowed-hard-break-in-street", "; format=flowed", "8bit", "single",
     ["{o},Jürgen,Weiß,Hauptstra", "ße 7,80331,München"], [27]),
    # No flowed format declared: a break right after a comma joins one way only ...
    ("fixed-break-after-comma", "", "8bit", "single",
     ["{o},Jürgen,Weiß,", "Hauptstraße 7,80331,München"], []),
    # ... a break inside an address field does not: a space there may be the text's or the
    # wrapper's, and a wrapper may have dropped one.
    ("fixed-break-space-at-line-end", "", "8bit", "single",
     ["{o},Jürgen,Weiß,Hauptstraße ", "7,80331,München"], [27]),
    ("fixed-break-space-at-line-start", "", "8bit", "single",
     ["{o},Jürgen,Weiß,Hauptstraße", " 7,80331,München"], [27]),
    ("fixed-break-inside-town", "", "8bit", "single",
     ["{o},Jürgen,Weiß,Hauptstraße 7,80331,Mün", "chen"], [29]),
]


def wrap_case_mail(name, params, encoding, container, lines):
    value_lines = [line.replace("{o}", OPTIONS) for line in lines]
    tail = "\n-- \nJürgen Weiß\n" if container == "signature" else "\n\nViele Grüße\nJürgen Weiß\n"
    text = "Guten Tag,\n\n" + HEADER + "\n" + "\n".join(value_lines) + tail
    charset = "windows-1252" if encoding == "8bit-windows-1252" else "utf-8"
    if encoding == "quoted-printable":
        cte, body = "quoted-printable", qp(text, "utf-8")
    elif encoding == "qp-by-hand":
        # RFC 2045 6.7: the real space literal, a soft break, then the flowed space as =20.
        first = value_lines[0].rstrip(" ")
        encoded = qp(text.replace(value_lines[0] + "\n", "@@\n"), "utf-8")
        literal = quoprimime.body_encode(first.encode("utf-8").decode("latin-1"), maxlinelen=998, eol=CRLF)
        cte, body = "quoted-printable", encoded.replace("@@", literal + " =\r\n=20")
    else:
        cte, body = "8bit", crlf(text).encode(charset)
    text_part = [f'Content-Type: text/plain; charset="{charset}"{params}', f"Content-Transfer-Encoding: {cte}"]
    fields = [
        "From: " + mailbox(JUERGEN.name, JUERGEN.address),
        f"To: {SHOP}",
        "Subject: Bestellung Tachoumbau",
        f"Date: {DATE}",
        f"Message-ID: <{name}@example.de>",
        "MIME-Version: 1.0",
    ]
    if container == "alternative":
        boundary = "=_wrapped_alternative"
        html = f"<p>{HEADER}<br>{JUERGEN.line}</p>"
        return part(fields + [f'Content-Type: multipart/alternative; boundary="{boundary}"'], multipart(boundary, [
            part(text_part, body), part(['Content-Type: text/html; charset="utf-8"', "Content-Transfer-Encoding: 8bit"],
                                        html.encode("utf-8"))]))
    return part(fields + text_part, body)


# --- expectations, and the generator's own check of every mail ------------------------------


def texts_of(message):
    """The decoded text of every text/* part of a mail and of the mails attached to it, with its
    Content-Type parameters, as Python's e-mail parser reads them."""
    for sub in message.walk():
        if sub.get_content_type() == "text/html":
            lines = re.sub(r"<br\s*/?>|</(div|p)>", "\n", sub.get_content())
            yield html.unescape(re.sub(r"<[^>]*>", "", lines)).replace("\xa0", " "), "fixed", "no"
        elif sub.get_content_maintype() == "text":
            yield sub.get_content(), sub.get_param("format", "fixed").lower(), sub.get_param("delsp", "no").lower()
        elif sub.get_content_type() == "application/ms-tnef":
            yield "", "tnef", ""


def check(name, data, customers, quoted=False):
    message = email.message_from_bytes(data, policy=email.policy.default)
    joined = []
    for text, form, delsp in texts_of(message):
        if form == "flowed":
            text = unflow(text, delsp == "yes")
        joined.append(text.replace("\r\n", "\n"))
    whole = "\n".join(joined)
    for customer in customers:
        line = (">> " if quoted else "") + customer.line
        assert line in whole.split("\n"), f"{name}: the value line of {customer.name} is not in the mail"


def order(customer, uncertain=()):
    return {
        "values": customer.values,
        "uncertain": list(uncertain),
        "warnings": [{"position": p, "caption": CAPTIONS[p]} for p in uncertain],
    }


def main():
    mails = []

    def add(file, form, made, data, orders, check_customers=None, quoted=False, message=None, exit_status=None):
        check(file, data, check_customers if check_customers is not None else [], quoted)
        (HERE / file).parent.mkdir(exist_ok=True)
        (HERE / file).write_bytes(data)
        entry = {"file": file, "form": form, "made": made, "orders": orders}
        if message:
            entry["message"] = message
        entry["exit"] = exit_status if exit_status is not None else (0 if orders else 2)
        mails.append(entry)

    by_hand = "header fields and MIME by hand; "
    flowed_by_rule = "format=flowed lines by the RFC 3676 rules in flow(); "
    qp_by_python = "quoted-printable by email.quoprimime"

    add("apple-mail-street-space.eml",
        "Apple Mail (macOS): text/plain; format=flowed; delsp=yes, quoted-printable; broken at the street's own space",
        by_hand + flowed_by_rule + qp_by_python,
        apple_mail("apple-mail-street-space", JUERGEN, letter(JUERGEN)), [order(JUERGEN)], [JUERGEN])
    add("apple-mail-after-comma.eml",
        "Apple Mail (macOS): text/plain; format=flowed; delsp=yes, quoted-printable; broken right after a comma",
        by_hand + flowed_by_rule + qp_by_python,
        apple_mail("apple-mail-after-comma", MARIE, letter(MARIE)), [order(MARIE)], [MARIE])
    add("ios-mail-inside-word.eml",
        "iOS Mail: text/plain; format=flowed; delsp=yes, quoted-printable; broken inside the street's name",
        by_hand + flowed_by_rule + qp_by_python,
        ios_mail_bytes("ios-mail-inside-word", HANS, letter(HANS)), [order(HANS)], [HANS])
    add("thunderbird-alternative.eml",
        "Thunderbird: multipart/alternative, text/plain; format=flowed (no DelSp), 8bit, wrapped at 72; "
        "text/html; a signature after \"-- \"",
        by_hand + flowed_by_rule + "8bit UTF-8 as written",
        thunderbird_alternative("thunderbird-alternative", ANNEGRET), [order(ANNEGRET)], [ANNEGRET])
    add("outlook-alternative.eml",
        "Outlook (Windows): multipart/alternative, text/plain Windows-1252 quoted-printable (a blank line after "
        "every paragraph, „“ and €), text/html from Word with <o:p> and &nbsp;",
        by_hand + qp_by_python,
        outlook_alternative("outlook-alternative", KARL), [order(KARL)], [KARL])
    add("outlook-related.eml",
        "Outlook / Exchange: multipart/related (type multipart/alternative) with an inline image001.png "
        "referred to by cid: in the HTML and as [cid:…] in the text",
        by_hand + qp_by_python + ", base64 by email.base64mime, the PNG by zlib",
        outlook_related("outlook-related", DOERTE), [order(DOERTE)], [DOERTE])
    body_text = letter(FRIEDRICH)
    add("outlook-tnef-body-property.eml",
        "Outlook Rich Text: the whole mail one application/ms-tnef winmail.dat; the text as PR_BODY (UTF-16) "
        "beside the compressed RTF",
        by_hand + "TNEF by MS-OXTNEF and LZFu by MS-OXRTFCP in winmail_dat(); base64 by email.base64mime",
        outlook_tnef_mail("outlook-tnef-body-property", FRIEDRICH,
                          winmail_dat("Bestellung Tachoumbau", body_property=body_text, rtf=rtf_of(body_text))),
        [order(FRIEDRICH)])
    add("outlook-tnef-body-attribute.eml",
        "Outlook Rich Text: multipart/mixed with an empty text/plain and winmail.dat; the text as the attribute "
        "attBody (Windows-1252) beside the compressed RTF",
        by_hand + "TNEF by MS-OXTNEF and LZFu by MS-OXRTFCP in winmail_dat(); base64 by email.base64mime",
        outlook_tnef_mail("outlook-tnef-body-attribute", FRIEDRICH,
                          winmail_dat("Bestellung Tachoumbau", body=body_text, rtf=rtf_of(body_text)),
                          with_empty_text=True),
        [order(FRIEDRICH)])
    add("outlook-tnef-rtf-only.eml",
        "Outlook Rich Text: winmail.dat with the text only as compressed RTF (no plain body)",
        by_hand + "TNEF by MS-OXTNEF and LZFu by MS-OXRTFCP in winmail_dat(); base64 by email.base64mime",
        outlook_tnef_mail("outlook-tnef-rtf-only", FRIEDRICH,
                          winmail_dat("Bestellung Tachoumbau", rtf=rtf_of(body_text))),
        [], message={"names": ["winmail.dat"]})
    add("gmail-alternative.eml",
        "Gmail: multipart/alternative, text/plain and text/html, both UTF-8 in base64",
        by_hand + "base64 by email.base64mime",
        gmail_alternative("gmail-alternative", LENA), [order(LENA)], [LENA])
    add("gmail-plain-text-mode.eml",
        "Gmail in plain text mode: text/plain UTF-8 quoted-printable, hard-wrapped at 78 characters at a space "
        "that is dropped, no format=flowed",
        by_hand + "lines wrapped by hard_wrap(); " + qp_by_python,
        gmail_plain_text_mode("gmail-plain-text-mode", LENA), [order(LENA, uncertain=[27])], [])
    add("webmail-html.eml",
        "German webmail: text/html only, UTF-8 quoted-printable, umlauts as &ouml; &uuml; &szlig;, <br/> between "
        "header and value line",
        by_hand + qp_by_python,
        webmail_html("webmail-html", GISELA), [order(GISELA)], [GISELA])
    add("mobile-iso-8859-15.eml",
        "A mobile client: text/plain; charset=ISO-8859-15, 8bit, unwrapped; Š and ž (which Latin-1 lacks) in the "
        "name, € in the text",
        by_hand + "the text in ISO-8859-15 by Python's codec, encoded words by email.header",
        mobile_iso_8859_15("mobile-iso-8859-15", SARKA), [order(SARKA)], [SARKA])
    add("apple-mail-reply.eml",
        "Apple Mail reply above the quoted order: format=flowed; delsp=yes, quoted-printable; the order quoted "
        "two levels deep (\">> \"), its value line broken before the street's space, so that the second line "
        "is quoted and starts with that space",
        by_hand + flowed_by_rule + qp_by_python,
        apple_reply("apple-mail-reply", JUERGEN), [order(JUERGEN)], [JUERGEN], quoted=True)
    add("thunderbird-forward-attached.eml",
        "Thunderbird \"forward as attachment\": multipart/mixed, a flowed note, the iOS Mail original as "
        "message/rfc822 (format=flowed; delsp=yes, broken inside the street)",
        by_hand + flowed_by_rule + qp_by_python,
        thunderbird_forward("thunderbird-forward-attached", GERD), [order(GERD)], [GERD])

    for name, params, encoding, container, lines, uncertain in WRAP_CASES:
        data = wrap_case_mail(name, params, encoding, container, lines)
        physical = " | ".join(repr(line.replace("{o}", "…")) for line in lines)
        add(f"wrapped/{name}.eml", f"text/plain{params}, {encoding.replace('qp-by-hand', 'quoted-printable')}, "
            f"{container}: the value line as {physical}",
            by_hand + "the broken value line written out by hand from RFC 3676 / RFC 2045",
            data, [order(JUERGEN, uncertain)], [] if uncertain or not params else [JUERGEN])

    document = {
        "about": ("The order mails of this folder and what bestellcode must make of each: every order the "
                  "mail carries with the 30 values the customer typed, in order. A position listed in "
                  "'uncertain' cannot be known from the mail: it may be read either way, but the order must "
                  "carry a warning naming it ('warnings': position and the field's caption); every other "
                  "value must be exactly as listed, and no other warning is expected. A mail without orders "
                  "must give a message containing each text in 'message.names'. 'exit' is the exit status of "
                  "bestellcode on the mail alone. Written by make_program_mails.py."),
        "mails": mails,
    }
    text = json.dumps(document, ensure_ascii=False, indent=1)
    # The 30 values of an order on one line each: a list of strings written flat.
    text = re.sub(r'\[\n\s*("[^\[\]{}]*?")\n\s*\]', lambda m: "[" + re.sub(r",\n\s*", ", ", m.group(1)) + "]", text)
    (HERE / "expected.json").write_text(text + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
