#!/usr/bin/env python3
"""The reference for reading a folder over IMAP: Python's imaplib over TLS logs in, opens the folder
read-only and fetches every message with one pipelined UID FETCH 1:* (BODY.PEEK[]), then logs out.

Usage: reference_fetch.py PORT CA_FILE USER FOLDER (the password in TACHO_IMAP_PASSWORD)
Prints the seconds from before the connection to after the log-out, the messages and their bytes.
"""

import imaplib
import os
import ssl
import sys
import time

port, ca_file, user, folder = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
context = ssl.create_default_context(cafile=ca_file)
start = time.monotonic()
with imaplib.IMAP4_SSL("127.0.0.1", port, ssl_context=context) as imap:
    imap.login(user, os.environ["TACHO_IMAP_PASSWORD"])
    imap.select(f'"{folder}"', readonly=True)
    status, data = imap.uid("FETCH", "1:*", "(BODY.PEEK[])")
    if status != "OK":
        sys.exit(f"UID FETCH: {status} {data}")
    literals = [item[1] for item in data if isinstance(item, tuple)]
    imap.logout()
seconds = time.monotonic() - start
print(f"{seconds:.6f} {len(literals)} {sum(map(len, literals))}")
