#!/usr/bin/env python3
"""bestellcode --imap over a link with latency, against a pipelined reference in the same run.

Starts the tests' Dovecot on 127.0.0.1 with a folder of generated order mails (and a smaller one),
reaches it straight for no delay and through a proxy that delays each direction otherwise, and for
each delay reads the folder in turns with `bestellcode --imap … --csv` and with one
`UID FETCH 1:* (BODY.PEEK[])` of Python's imaplib (reference_fetch.py). Prints the medians, their
ratio and bestellcode's peak resident memory at both folder sizes, each beside its goal. A
benchmark, not a test: it fails only when a reading gives other than every order.

Usage: imap_latency.py BESTELLCODE [--mails 2000] [--small 500] [--runs 3] [--delays 0,20]
"""

import argparse
import csv
import io
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree, here or beside the tests' helpers
HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.path.insert(0, str(HERE))
import ordermails  # noqa: E402

# The tests' Dovecot (throw-away configuration, password file and certificate, free ports), found
# wherever the tests keep it.
_servers = next((ROOT / "tests").rglob("imapserver.py"), None)
if _servers is None:
    sys.exit("imap_latency: tests/…/imapserver.py, which starts the tests' Dovecot, is missing")
sys.path.insert(0, str(_servers.parent))
from imapserver import USER, Dovecot  # noqa: E402

PASSWORD = "Bench-Pa55-w0rt-31"
BIG, SMALL = "Bestellungen", "Klein"
GOALS = {0: 2.0, 20: 1.5}  # ratio to the reference, by delay in ms each way
LONGEST_RUN = 1800  # seconds; a reading that takes longer is stopped


class Proxy:
    """delayproxy.py in a process of its own, so that it does not share an interpreter with anything timed."""

    def __init__(self, target_port, delay_ms):
        self.process = subprocess.Popen([sys.executable, str(HERE / "delayproxy.py"), str(target_port),
                                         str(delay_ms)], stdout=subprocess.PIPE, text=True)
        self.port = int(self.process.stdout.readline())

    def close(self):
        self.process.terminate()
        self.process.wait()


def timed(command, env, stdout, stderr=None):
    """Runs `command` to its end: wall seconds, exit status and, for a pipe, its output."""
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=stdout, stderr=stderr,
                               text=stdout is subprocess.PIPE)
    watchdog = threading.Timer(LONGEST_RUN, process.kill)
    watchdog.start()
    output = process.stdout.read() if stdout is subprocess.PIPE else None
    status = process.wait()
    seconds = time.monotonic() - start
    watchdog.cancel()
    return seconds, status, output


def peak_of(command, record):
    """`command` under GNU time, which writes its peak resident memory in KiB to `record`.

    Not os.wait4's rusage: Python starts a child with vfork, and Linux carries the parent's
    high-water mark over into the child's at exec, so a child would never seem smaller than this
    script."""
    return ["/usr/bin/time", "-f", "%M", "-o", str(record), *command]


def mib(value):
    return f"{value:.1f} MiB"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("bestellcode")
    parser.add_argument("--mails", type=int, default=2000)
    parser.add_argument("--small", type=int, default=500)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--delays", default="0,20", help="milliseconds each way, comma-separated")
    options = parser.parse_args()
    delays = [int(d) for d in options.delays.split(",")]

    scratch = Path(tempfile.mkdtemp(prefix="tacho-imap-bench-"))
    os.chmod(scratch, 0o711)  # Dovecot's own users pass through to its folder
    home = scratch / "home"
    home.mkdir()
    env = {k: v for k, v in os.environ.items() if k != "TACHO_IMAP_PASSWORD"}
    env.update(HOME=str(home), TACHO_IMAP_PASSWORD=PASSWORD)
    server = Dovecot(scratch / "dovecot", PASSWORD)
    proxy = None
    try:
        sizes = {BIG: options.mails, SMALL: options.small}
        volume = {name: ordermails.deliver(server.folder(name), count) for name, count in sizes.items()}
        server.start()

        def reference(port, folder):
            command = [sys.executable, str(HERE / "reference_fetch.py"), str(port), str(server.cert), USER, folder]
            _, status, output = timed(command, env, subprocess.PIPE)
            fields = output.split()
            if status != 0 or len(fields) != 3 or int(fields[1]) != sizes[folder]:
                sys.exit(f"imap_latency: the reference read {folder} wrongly (status {status}): {output!r}")
            return float(fields[0])

        def reader(port, folder):
            record = scratch / "peak"
            with tempfile.TemporaryFile(dir=scratch) as out, tempfile.TemporaryFile(dir=scratch) as err:
                url = f"imaps://{USER}@127.0.0.1:{port}/{folder}"
                command = [options.bestellcode, "--csv", "--imap", url, "--cacert", str(server.cert)]
                seconds, status, _ = timed(peak_of(command, record), env, out, err)
                out.seek(0)
                err.seek(0)
                text = out.read().decode("utf-8", errors="replace")
                said = err.read().decode("utf-8", errors="replace")
            rows = list(csv.DictReader(io.StringIO(text.lstrip("\ufeff"), newline=""), delimiter=";"))
            if status != 0 or len(rows) != sizes[folder]:
                sys.exit(f"imap_latency: bestellcode read {folder} wrongly: status {status}, {len(rows)} of "
                         f"{sizes[folder]} orders; {said[-2000:]}")
            return seconds, int(record.read_text().split()[-1]) / 1024

        # Dovecot indexes a folder when it is first opened; that is paid here, untimed.
        for folder in sizes:
            reference(server.imaps_port, folder)

        print(f"== bestellcode --imap over a slow link: {options.mails:,} order mails "
              f"({volume[BIG] / 1e6:.1f} MB) from Dovecot on 127.0.0.1, straight for 0 ms, else through a proxy that "
              f"delays each direction; {options.runs} run{'s' if options.runs != 1 else ''} each, in turns")
        print("   reference: one UID FETCH 1:* (BODY.PEEK[]) by Python's imaplib, from connecting to logging out; "
              "bestellcode: the whole process")
        results = []
        peaks = {BIG: [], SMALL: []}
        for delay in delays:
            # No delay is the plain loopback: the proxy's own hop would already be one.
            proxy = Proxy(server.imaps_port, delay) if delay else None
            port = proxy.port if proxy else server.imaps_port
            theirs, ours = [], []
            for run in range(options.runs):
                # In turns, so that neither always meets a machine the other has just warmed.
                first_reference = run % 2 == 0
                if first_reference:
                    theirs.append(reference(port, BIG))
                seconds, peak = reader(port, BIG)
                ours.append(seconds)
                if not first_reference:
                    theirs.append(reference(port, BIG))
                peaks[BIG].append(peak)
                line = (f"   {delay} ms, run {run + 1}: reference {theirs[-1]:.2f} s, "
                        f"bestellcode {seconds:.2f} s, {mib(peak)}")
                if delay == delays[0]:
                    peaks[SMALL].append(reader(port, SMALL)[1])
                    line += f" ({options.small:,} mails: {mib(peaks[SMALL][-1])})"
                print(line, flush=True)
            if proxy:
                proxy.close()
                proxy = None
            results.append((delay, statistics.median(theirs), statistics.median(ours)))

        print()
        print("| delay each way | reference | bestellcode --imap --csv | ratio | goal |")
        print("|---|---|---|---|---|")
        for delay, theirs, ours in results:
            ratio = ours / theirs
            goal = GOALS.get(delay)
            verdict = f"≤ {goal:g}× {'met' if ratio <= goal else 'missed'}" if goal else ""
            print(f"| {delay} ms | {theirs:.2f} s | {ours:.2f} s | {ratio:.2f}× | {verdict} |")
        big, small = max(peaks[BIG]), max(peaks[SMALL])
        same = big <= small * 1.1
        print()
        print(f"peak resident memory of bestellcode, the highest of its runs: {options.small:,} mails {mib(small)}, "
              f"{options.mails:,} mails {mib(big)}, ratio {big / small:.2f} "
              f"(goal: independent of the folder size, at most 1.1: {'met' if same else 'missed'})")
    finally:
        if proxy:
            proxy.close()
        server.stop()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
