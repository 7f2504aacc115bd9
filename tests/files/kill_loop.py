#!/usr/bin/env python3
"""Kills the program at random moments and checks that it never leaves a torn file.

    kill_loop.py BINARY MAKE_BIG_LOG [RUNS]

Each run evaluates a generated log in one folder and is killed (SIGKILL) after a random
delay within the time a whole run takes. After every kill the page is either the old
page or the whole new one, and the settings file is whole, its counter never going
back. A temporary file has a name only from the instant before its rename: a kill
leaves one behind only there, and it is whole. After the loop and one complete run,
at most one in a hundred killed runs has left one (a file named from its creation on
was left by one run in three); once such files are older than an hour, the next run
removes them, and only them: a young temporary, one of another user and names of
another pattern stay.
"""
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import time

TEMPORARY = re.compile(r"^\.(TAVU_hlas\.htm|ZUBRIKA\.INI)\.~zubrika-[0-9a-f]{8}$")
SETTINGS = re.compile(rb"^Power:QRO\r\nRuns:([0-9]+)\r\n$")
# Longer than the new page: a page written over in place would show its old tail.
OLD_PAGE = b"old page " * 1000 + b"\r\n"
ANSWERS = b"\nN\n"


def run(binary, folder):
    return subprocess.run([binary, "LOG.ALL"], cwd=folder, input=ANSWERS,
                          stdout=subprocess.DEVNULL, check=False).returncode


def temporaries(folder):
    return sorted(name for name in os.listdir(folder) if TEMPORARY.match(name))


def main():
    binary = os.path.abspath(sys.argv[1])
    make_big_log = sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 300
    failures = []
    with tempfile.TemporaryDirectory() as work:
        # A reference run: the whole new page, and how long a run takes.
        reference = os.path.join(work, "reference")
        folder = os.path.join(work, "run")
        os.mkdir(reference)
        os.mkdir(folder)
        subprocess.run([sys.executable, make_big_log, "20000", os.path.join(reference, "LOG.ALL")],
                       check=True)
        with open(os.path.join(reference, "LOG.ALL"), "rb") as f:
            log = f.read()
        started = time.monotonic()
        if run(binary, reference) != 0:
            sys.exit("the reference run failed")
        took = time.monotonic() - started
        with open(os.path.join(reference, "TAVU_hlas.htm"), "rb") as f:
            new_page = f.read()

        with open(os.path.join(folder, "LOG.ALL"), "wb") as f:
            f.write(log)
        with open(os.path.join(folder, "TAVU_hlas.htm"), "wb") as f:
            f.write(OLD_PAGE)
        with open(os.path.join(folder, "ZUBRIKA.INI"), "wb") as f:
            f.write(b"Power:QRO\r\nRuns:0\r\n")

        rng = random.Random(int(os.environ.get("ZUBRIKA_KILL_SEED", "17")))
        count = 0
        for k in range(runs):
            process = subprocess.Popen([binary, "LOG.ALL"], cwd=folder, stdin=subprocess.PIPE,
                                       stdout=subprocess.DEVNULL)
            process.stdin.write(ANSWERS)
            process.stdin.close()
            time.sleep(rng.uniform(0, took * 1.2))
            process.send_signal(signal.SIGKILL)
            process.wait()
            with open(os.path.join(folder, "TAVU_hlas.htm"), "rb") as f:
                page = f.read()
            if page not in (OLD_PAGE, new_page):
                failures.append(f"run {k}: a torn page of {len(page)} bytes")
            with open(os.path.join(folder, "ZUBRIKA.INI"), "rb") as f:
                settings = f.read()
            match = SETTINGS.match(settings)
            if not match:
                failures.append(f"run {k}: a torn settings file {settings!r}")
            elif int(match.group(1)) < count:
                failures.append(f"run {k}: the counter went back to {match.group(1)}")
            else:
                count = int(match.group(1))
            if failures:
                break

        left = temporaries(folder)
        if run(binary, folder) != 0:
            failures.append("the complete run failed")
        after = temporaries(folder)
        print(f"{runs} runs killed, {count} counted; temporaries left: {len(left)}, "
              f"after a complete run: {len(after)}")
        if len(after) > max(1, runs // 100):
            failures.append(f"{len(after)} temporaries left: {after}")
        for name in after:
            with open(os.path.join(folder, name), "rb") as f:
                stray = f.read()
            if stray != new_page and not SETTINGS.match(stray):
                failures.append(f"a temporary not whole: {name}, {len(stray)} bytes")

        # An hour later: the program's own leftovers go, nothing else does.
        hour_ago = time.time() - 3700
        planted = {
            ".TAVU_hlas.htm.~zubrika-0000beef": (os.geteuid(), time.time()),  # young
            ".ZUBRIKA.INI.~zubrika-0000cafe": (65534, hour_ago),  # another user's
            ".TAVU_hlas.htm.~zubrika-0000BEEF": (os.geteuid(), hour_ago),  # another pattern
            ".TAVU_hlas.htm.~zubrika-beef": (os.geteuid(), hour_ago),
        }
        for name in after:
            os.utime(os.path.join(folder, name), (hour_ago, hour_ago))
        for name in ("TAVU_hlas.htm", "ZUBRIKA.INI"):
            for tag in range(3):
                leftover = os.path.join(folder, f".{name}.~zubrika-0000000{tag}")
                with open(leftover, "wb") as f:
                    f.write(b"left behind")
                os.utime(leftover, (hour_ago, hour_ago))
        for name, (owner, when) in planted.items():
            path = os.path.join(folder, name)
            with open(path, "wb") as f:
                f.write(b"not the run's to remove")
            if owner != os.geteuid():
                if os.geteuid() != 0:
                    continue
                os.chown(path, owner, owner)
            os.utime(path, (when, when))
        run(binary, folder)
        kept = sorted(name for name in os.listdir(folder) if name.startswith("."))
        expected = sorted(planted)
        if os.geteuid() != 0:
            expected.remove(".ZUBRIKA.INI.~zubrika-0000cafe")
        if kept != expected:
            failures.append(f"after an hour: {kept}, expected {expected}")

    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
