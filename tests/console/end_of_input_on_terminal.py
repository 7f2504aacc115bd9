#!/usr/bin/env python3
"""End of input typed on a terminal (Ctrl-D) at the first pause ends the run.

A terminal, unlike a pipe or a file, reports the end of input once and then waits for
more: a program that asks it again at the closing question would wait for ever. The
program runs on a pseudo-terminal in a fresh folder with the sample log; Ctrl-D is
typed at the first pause, and the run must end on its own, with the page written.

    end_of_input_on_terminal.py PROGRAM SAMPLE_LOG
"""
import os
import pty
import select
import shutil
import sys
import tempfile
import time

FIRST_PAUSE = b"Pre pokracovanie programu stlac Enter"
CLOSING_QUESTION = b"Stlac A ak ano, inak stlac N"
SECONDS = 10  # the run itself takes a fraction of a second


def read_until(fd, wanted, output, deadline):
    """Reads the terminal into `output` until `wanted` shows (None: until the program
    closes it); False when the time runs out or the terminal closes first."""
    while wanted is None or wanted not in output:
        left = deadline - time.monotonic()
        if left <= 0:
            return False
        ready, _, _ = select.select([fd], [], [], left)
        if not ready:
            return False
        try:
            chunk = os.read(fd, 4096)
        except OSError:  # the program ended: Linux reports EIO on the terminal's master side
            chunk = b""
        if not chunk:
            return wanted is None
        output += chunk
    return True


def main():
    program, sample = os.path.abspath(sys.argv[1]), sys.argv[2]
    folder = tempfile.mkdtemp(prefix="zubrika-terminal-")
    try:
        shutil.copy(sample, os.path.join(folder, "OM3ABC.ALL"))
        pid, fd = pty.fork()
        if pid == 0:
            try:
                os.chdir(folder)
                os.execv(program, [program, "OM3ABC.ALL"])
            finally:
                os._exit(127)
        output = bytearray()
        deadline = time.monotonic() + SECONDS
        if not read_until(fd, FIRST_PAUSE, output, deadline):
            print("the first pause never came; the program printed:\n" + output.decode("latin-1"))
            os.kill(pid, 9)
            return 1
        time.sleep(0.2)  # the program is reading by now
        os.write(fd, b"\x04")  # Ctrl-D on an empty line: end of input
        read_until(fd, None, output, deadline)
        # The terminal closes as the program ends, a moment before it can be waited for.
        ended, status = os.waitpid(pid, os.WNOHANG)
        while ended == 0 and time.monotonic() < deadline:
            time.sleep(0.05)
            ended, status = os.waitpid(pid, os.WNOHANG)
        if ended == 0:
            os.kill(pid, 9)
            os.waitpid(pid, 0)
            print(f"the run still waited {SECONDS} s after Ctrl-D at the first pause; it printed:\n"
                  + output.decode("latin-1"))
            return 1
        os.close(fd)
        failures = []
        if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
            failures.append(f"the run ended with wait status {status}, not 0")
        if CLOSING_QUESTION not in output:
            failures.append("the closing question was not shown")
        if not os.path.isfile(os.path.join(folder, "TAVU_hlas.htm")):
            failures.append("the page was not written")
        for failure in failures:
            print(failure)
        if failures:
            print("the program printed:\n" + output.decode("latin-1"))
        return 1 if failures else 0
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
