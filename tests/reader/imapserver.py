"""The IMAP servers of the reader's tests, all on 127.0.0.1: a real Dovecot with a throw-away
configuration, password file and self-signed certificate made in a scratch folder; a proxy in front
of it that stops the server once a given number of bytes went to the client; and a small server
that offers no STARTTLS and records what it was sent.
"""

import contextlib
import grp
import os
import pwd
import shutil
import signal
import socket
import subprocess
import threading
import time
from pathlib import Path

USER = "laden"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for_port(port, process, log, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise RuntimeError(f"dovecot ended with status {process.returncode}:\n{log.read_text(errors='replace')}")
        with contextlib.suppress(OSError), socket.create_connection(("127.0.0.1", port), timeout=1):
            return
        time.sleep(0.05)
    raise RuntimeError(f"dovecot does not listen on port {port}:\n{log.read_text(errors='replace')}")


def find_dovecot():
    found = shutil.which("dovecot") or next(
        (p for p in ("/usr/sbin/dovecot", "/usr/local/sbin/dovecot") if os.access(p, os.X_OK)), None)
    if not found:
        raise RuntimeError("dovecot is not installed; `bash scripts/deps.sh test` installs dovecot-imapd")
    return found


class Dovecot:
    """A Dovecot serving one user's Maildir over imap (STARTTLS) and imaps on free ports."""

    def __init__(self, root: Path, password: str):
        self.root = root
        self.password = password
        self.process = None
        self.log = root / "dovecot.log"
        self.maildir = root / "mail" / USER
        self.cert = root / "cert.pem"
        for folder in ("run", "state", "home", "mail"):
            (root / folder).mkdir(parents=True, exist_ok=True)
        for sub in ("cur", "new", "tmp"):
            (self.maildir / sub).mkdir(parents=True, exist_ok=True)
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                        "-keyout", str(root / "key.pem"), "-out", str(self.cert), "-subj", "/CN=127.0.0.1",
                        "-addext", "subjectAltName=IP:127.0.0.1"], check=True, capture_output=True)
        (root / "passwd").write_text(f"{USER}:{{PLAIN}}{password}\n")
        os.chmod(root / "passwd", 0o600)

    def folder(self, name):
        """The Maildir of a folder: INBOX or a Maildir++ subfolder (name in IMAP's modified UTF-7)."""
        path = self.maildir if name == "INBOX" else self.maildir / ("." + name)
        for sub in ("cur", "new", "tmp"):
            (path / sub).mkdir(parents=True, exist_ok=True)
        return path

    def _users(self):
        if os.geteuid() != 0:
            me = pwd.getpwuid(os.getuid()).pw_name
            return me, grp.getgrgid(os.getgid()).gr_name, me, os.getuid(), os.getgid()
        # As root, Dovecot's processes must drop to users of their own, which its package creates.
        for name in ("dovecot", "dovenull"):
            try:
                pwd.getpwnam(name)
            except KeyError:
                raise RuntimeError(f"user {name} is missing; it comes with the dovecot-core package")
        mail = pwd.getpwnam("dovecot")
        return "dovecot", grp.getgrgid(mail.pw_gid).gr_name, "dovenull", mail.pw_uid, mail.pw_gid

    def start(self):
        internal, group, login, uid, gid = self._users()
        self.imap_port, self.imaps_port = free_port(), free_port()
        r = self.root
        config = f"""
protocols = imap
listen = 127.0.0.1
base_dir = {r}/run
state_dir = {r}/state
log_path = {self.log}
info_log_path = {self.log}
default_internal_user = {internal}
default_internal_group = {group}
default_login_user = {login}
first_valid_uid = {uid}
ssl = yes
ssl_cert = <{r}/cert.pem
ssl_key = <{r}/key.pem
disable_plaintext_auth = yes
auth_mechanisms = plain login
passdb {{
  driver = passwd-file
  args = scheme=PLAIN username_format=%u {r}/passwd
}}
userdb {{
  driver = static
  args = uid={uid} gid={gid} home={r}/home/%u
}}
mail_location = maildir:{r}/mail/%u
service imap-login {{
  chroot =
  inet_listener imap {{
    address = 127.0.0.1
    port = {self.imap_port}
  }}
  inet_listener imaps {{
    address = 127.0.0.1
    port = {self.imaps_port}
    ssl = yes
  }}
}}
service anvil {{
  chroot =
}}
service stats {{
  unix_listener stats-writer {{
    mode = 0666
  }}
}}
"""
        (r / "dovecot.conf").write_text(config)
        os.chmod(r, 0o711)
        # The password file is read by Dovecot's own user, the mail by the mail user.
        os.chown(r / "passwd", pwd.getpwnam(internal).pw_uid, -1)
        for path in [r / "mail", r / "home", *(r / "mail").rglob("*")]:
            os.chown(path, uid, gid)
        self.process = subprocess.Popen([find_dovecot(), "-F", "-c", str(r / "dovecot.conf")],
                                        stdout=subprocess.DEVNULL, stderr=open(r / "dovecot.out", "wb"),
                                        start_new_session=True)
        wait_for_port(self.imap_port, self.process, self.log)
        wait_for_port(self.imaps_port, self.process, self.log)

    def stop(self):
        """Stops the master and every process it started; safe to call twice."""
        if not self.process:
            return
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        with contextlib.suppress(ProcessLookupError, PermissionError):
            os.killpg(self.process.pid, signal.SIGKILL)
        self.process = None

    def flags(self, folder):
        """UID and flags of every message of a folder, asked of the server over a second connection."""
        import imaplib
        import ssl
        context = ssl.create_default_context(cafile=str(self.cert))
        with imaplib.IMAP4_SSL("127.0.0.1", self.imaps_port, ssl_context=context) as imap:
            imap.login(USER, self.password)
            imap.select(f'"{folder}"', readonly=True)
            status, data = imap.uid("FETCH", "1:*", "(FLAGS)")
            result = {}
            for line in data:
                if not line:
                    continue
                text = line.decode()
                uid = int(text.split("UID ", 1)[1].split()[0].rstrip(")"))
                result[uid] = text.split("FLAGS (", 1)[1].split(")", 1)[0].split()
            return result


class CuttingProxy:
    """Forwards one connection to a server; once `limit` bytes went from the server to the client,
    forwards nothing more, calls `stop_server` and closes both ends. With `go_on`, it calls
    `stop_server` there instead, holding everything back while it runs, and then forwards the rest."""

    def __init__(self, target_port, limit, stop_server, go_on=False):
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.port = self.listener.getsockname()[1]
        self.target_port, self.limit, self.stop_server, self.go_on = target_port, limit, stop_server, go_on
        self.forwarded = 0
        self.cut = False
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    def _serve(self):
        self.listener.settimeout(60)
        try:
            client, _ = self.listener.accept()
        except OSError:
            return
        server = socket.create_connection(("127.0.0.1", self.target_port))
        upward = threading.Thread(target=self._pipe, args=(client, server, False), daemon=True)
        upward.start()
        self._pipe(server, client, True)
        for s in (client, server):
            with contextlib.suppress(OSError):
                s.shutdown(socket.SHUT_RDWR)
            s.close()

    def _pipe(self, source, sink, counted):
        try:
            while True:
                data = source.recv(16384)
                if not data:
                    break
                if counted and not (self.go_on and self.cut):
                    room = self.limit - self.forwarded
                    if len(data) >= room and self.go_on:
                        self.cut = True
                        self.stop_server()
                    elif len(data) >= room:
                        sink.sendall(data[:room])
                        self.forwarded += room
                        self.cut = True
                        self.stop_server()
                        break
                    self.forwarded += len(data)
                sink.sendall(data)
        except OSError:
            pass

    def close(self):
        self.listener.close()
        self.thread.join(timeout=30)


class NoStartTlsServer:
    """Greets as an IMAP server that cannot encrypt, answers every command with NO and keeps what
    it was sent."""

    def __init__(self):
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.port = self.listener.getsockname()[1]
        self.received = b""
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    def _serve(self):
        self.listener.settimeout(60)
        try:
            connection, _ = self.listener.accept()
        except OSError:
            return
        with connection:
            connection.settimeout(30)
            connection.sendall(b"* OK IMAP4rev1 ohne TLS bereit\r\n")
            pending = b""
            try:
                while True:
                    data = connection.recv(4096)
                    if not data:
                        break
                    self.received += data
                    pending += data
                    while b"\r\n" in pending:
                        line, pending = pending.split(b"\r\n", 1)
                        tag, _, command = line.partition(b" ")
                        if command.upper().startswith(b"CAPABILITY"):
                            connection.sendall(b"* CAPABILITY IMAP4rev1 AUTH=PLAIN\r\n" + tag + b" OK done\r\n")
                        else:
                            connection.sendall(tag + b" NO nicht hier\r\n")
            except OSError:
                pass

    def close(self):
        self.listener.close()
        self.thread.join(timeout=30)
