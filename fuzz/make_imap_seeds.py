#!/usr/bin/env python3
"""Writes the IMAP fuzz target's seeds into corpus-imap/: the server's side of the conversations
the reader's IMAP tests script (a folder read whole, in batches, cut off in a message, refused,
marked read, emptied by another mail program, ended by the server), with the test mails as the
messages. Run it again after changing the scripts; the files are kept in the repository."""

import pathlib

HERE = pathlib.Path(__file__).resolve().parent
MAILS = HERE.parent / "tests" / "reader" / "mails"
HEADER = "Bestellcode bitte per Mail Verschicken:"
VALUES = "0,2,2,-1,1,1,0,1,0,1,1,1,2,0,3,0,4,0,0,0,1,1,0,0,1,Anna,Weiß,Hauptstraße 7,80331,München"


def order_mail(n):
    return (f"From: Kunde <kunde{n}@example.de>\r\nSubject: Bestellung\r\nMessage-ID: <b{n}@example.de>\r\n"
            f"\r\n{HEADER}\r\n{VALUES}\r\n").encode()


def test_mail(name):
    return (MAILS / name).read_bytes().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")


def fetch(sequence, uid, body):
    return f"* {sequence} FETCH (UID {uid} BODY[] {{{len(body)}}}\r\n".encode() + body + b")\r\n"


def folder(uids, size=300):
    script = "t1 OK [READ-ONLY] Examine completed\r\n* SEARCH " + " ".join(map(str, uids)) + "\r\nt2 OK\r\n"
    for i, uid in enumerate(uids):
        script += f"* {i + 1} FETCH (UID {uid} RFC822.SIZE {size})\r\n"
    return (script + "t3 OK\r\n").encode()


SEEDS = {
    "one-order": folder([4]) + fetch(1, 4, order_mail(4)) + b"t4 OK\r\n* BYE Logging out\r\nt5 OK\r\n",
    "batch-out-of-order": folder([3, 4, 5]) + fetch(3, 5, order_mail(5)) + fetch(1, 3, order_mail(3)) +
    b"* 1 FETCH (FLAGS (\\Seen))\r\n" + fetch(2, 4, order_mail(4)) + b"t4 OK\r\nt5 OK\r\n",
    "cut-in-a-message": folder([4, 9, 10]) + fetch(1, 4, order_mail(4)) +
    f"* 2 FETCH (UID 9 BODY[] {{{len(order_mail(9))}}}\r\n".encode() + order_mail(9)[:100],
    # The message holds its whole order code, but the connection breaks before its last bytes.
    "cut-after-the-code": folder([4, 9]) + f"* 1 FETCH (UID 4 BODY[] {{{len(order_mail(4)) + 40}}}\r\n".encode() +
    order_mail(4) + b"Mit freundliche",
    "batch-refused": folder([4, 9, 10]) + b"t4 NO [LIMIT] too many\r\n" + fetch(1, 4, order_mail(4)) +
    b"t5 OK\r\n" + fetch(2, 9, order_mail(9)) + b"t6 OK\r\n" + fetch(3, 10, order_mail(10)) + b"t7 OK\r\nt8 OK\r\n",
    "marked-read": folder([4, 5]) + fetch(1, 4, order_mail(4)) + fetch(2, 5, order_mail(5)) +
    b"t4 OK\r\nt5 NO busy\r\nt6 OK\r\nt7 OK\r\nt8 OK\r\n",
    "taken-away": b"t1 OK\r\n* SEARCH 4 5 6\r\nt2 OK\r\n* 2 FETCH (UID 5 RFC822.SIZE 300)\r\n"
    b"* 3 FETCH (UID 6 RFC822.SIZE 300)\r\nt3 OK\r\n* 2 FETCH (UID 5 BODY[] NIL)\r\n" + fetch(3, 6, order_mail(6)) +
    b"t4 OK [EXPUNGEISSUED] Some messages were already expunged\r\nt5 OK\r\n",
    "no-folder": b"t1 NO Mailbox doesn't exist: Bestellungen\r\n",
    "server-says-the-password": b"* OK [ALERT] Geheim-7x!Q\r\nt1 NO [AUTHENTICATIONFAILED] Geheim-7x!Q\r\n",
    "too-large": folder([7], 60000) + b"t4 OK\r\n",
    "bye": folder([4]) + b"* BYE Server shutting down\r\n",
    "garbled": b"t1 OK\r\n* SEARCH 4\r\nt2 OK\r\n* 1 FETCH (UID 4 RFC822.SIZE {3}\r\n300)\r\nt3 BAD what\r\n",
    "test-mails": folder([1, 2, 3, 4], 4000) + fetch(1, 1, test_mail("qp.eml")) +
    fetch(2, 2, test_mail("base64-html.eml")) + fetch(3, 3, test_mail("windows-1252.eml")) +
    fetch(4, 4, test_mail("alternative.eml")) + b"t4 OK\r\nt5 OK\r\n",
}

if __name__ == "__main__":
    corpus = HERE / "corpus-imap"
    corpus.mkdir(exist_ok=True)
    for name, data in SEEDS.items():
        (corpus / name).write_bytes(data)
