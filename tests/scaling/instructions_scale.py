#!/usr/bin/env python3
"""The cost of a log grows with the log, not with its square.

Counts the instructions (valgrind's cachegrind, no cache simulation) of the program
and of zubrika_evaluate_file on logs of each format at three sizes, N, 4N and 16N,
generated here, in shapes a logger writes and in shapes written to hurt: a Cabrillo
QSO line of 100,000 words and a million short lines, an ADIF record of thousands of
fields and a length of 20 digits that points past the end of the file, an SD block
of a million lines that are no contacts. Each fourfold log may cost at most 5 times
(4 * 1.25) the smaller one, and so may the growth from 4N to 16N against that from N
to 4N, the fixed cost of a run taken out. Counted instructions, unlike times, do not
depend on how busy the machine is.

usage: instructions_scale.py VALGRIND PROGRAM DRIVER [--scale F] [--shape NAME]...
PROGRAM is zubrika (run in a folder that holds the log alone, answering Enter and N);
DRIVER is zubrika_evaluate_file. --scale multiplies every N; --shape runs the shapes
whose names contain NAME. Exit 0 when every shape grows linearly, 1 otherwise.
"""

import concurrent.futures
import os
import random
import shutil
import subprocess
import sys
import tempfile

LIMIT = 4 * 1.25

PREFIXES = ["OK1", "OK2", "OM3", "OM5", "OM8", "OL7", "DL1", "S52", "HA5", "SP9", "YU1", "9A2"]


def call_of(index):
    """A different call for every index: a prefix, then letters (no SD marker in it)."""
    call = PREFIXES[index % len(PREFIXES)]
    rest = index // len(PREFIXES)
    while rest or len(call) < 5:
        call += chr(ord("A") + rest % 26)
        rest //= 26
    if index % 16 == 7:
        call += "/P"
    return call


def home_call(index):
    """A call beginning with "O", as an SD block's first and last lines hold."""
    return "OM3" + call_of(index)[3:]


def drawn_calls(n, seed):
    """n calls from a pool of n / 2: repeats within a mode and pairs across modes."""
    draw = random.Random(seed)
    pool = max(1, n // 2)
    return [call_of(draw.randrange(pool)) for _ in range(n)]


# --- SD logs --------------------------------------------------------------------

SD_HEAD = "SD contest log   TAVU 2008-05   CW+SSB\r\nOM3ABC     QRO   JN88NE\r\n"


def sd_line(mode, call, serial):
    return "%s%-14s05081118%02d 599 %03d 599 014\r\n" % (mode, call, serial % 60, serial % 1000)


def sd_blocks(cw_calls, ssb_calls):
    lines = [SD_HEAD]
    for mode, calls in (("05", cw_calls), ("15", ssb_calls)):
        calls = list(calls)
        calls[0] = home_call(1)
        calls[-1] = home_call(2)
        lines += [sd_line(mode, c, i) for i, c in enumerate(calls)]
    return "".join(lines).encode()


def sd_contacts(n):
    calls = drawn_calls(n, 1)
    return sd_blocks(calls[: n // 2], calls[n // 2 :])


def sd_distinct_calls(n):
    return sd_blocks([call_of(i) for i in range(n // 2)], [call_of(i) for i in range(n // 2, n)])


def sd_lines_without_contacts(n):
    """A CW block of n lines that are no contact lines: empty, without a blank, the
    blank too far, a marker alone."""
    fill = ["\r\n", "x\r\n", "05\r\n", "05O\r\n", "05OK1ABCDEFGHIJKLMNOPQ 0508\r\n", "  \r\n"]
    lines = [SD_HEAD, sd_line("05", home_call(1), 0)]
    lines += [fill[i % len(fill)] for i in range(n)]
    lines += [sd_line("05", home_call(2), 1), sd_line("15", home_call(3), 2)]
    return "".join(lines).encode()


# --- Cabrillo exports -----------------------------------------------------------

CABRILLO_HEAD = "START-OF-LOG: 3.0\r\nCONTEST: TAVU\r\nCALLSIGN: OM3ABC\r\n"
CABRILLO_TAIL = "END-OF-LOG:\r\n"


def cabrillo_line(mode, call, serial):
    return "QSO:  3535 %-2s 2008-05-11 18%02d OM3ABC        599 %03d    %-13s 599 014\r\n" % (
        mode,
        serial % 60,
        serial % 1000,
        call,
    )


def cabrillo_contacts(n):
    calls = drawn_calls(n, 2)
    lines = [CABRILLO_HEAD]
    lines += [cabrillo_line("CW" if i < n // 2 else "PH", c, i) for i, c in enumerate(calls)]
    lines.append(CABRILLO_TAIL)
    return "".join(lines).encode()


def cabrillo_wide_line(n):
    """One QSO line of n words: its call stands in the middle of them."""
    words = " ".join(call_of(i % 50) for i in range(n))
    return (CABRILLO_HEAD + "QSO: 3535 CW 2008-05-11 1800 " + words + "\r\n" + CABRILLO_TAIL).encode()


def cabrillo_short_lines(n):
    """n lines of a byte or a tag, no contact among them but the first."""
    fill = ["QSO:\n", "\n", ":\n", "X\n", "QSO: 1\n", "x-qso:\n", "\r\n", "Q\n"]
    lines = [CABRILLO_HEAD, cabrillo_line("CW", "OK1KZ", 1)]
    lines += [fill[i % len(fill)] for i in range(n)]
    lines.append(CABRILLO_TAIL)
    return "".join(lines).encode()


# --- ADIF exports ---------------------------------------------------------------

ADIF_HEAD = "ADIF export\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:7>Logbook\r\n<EOH>\r\n"


def adif_field(name, value, digits=0):
    length = str(len(value)).rjust(digits, "0") if digits else str(len(value))
    return "<%s:%s>%s " % (name, length, value)


def adif_record(call, mode, digits=0):
    fields = [
        ("CALL", call),
        ("MODE", mode),
        ("QSO_DATE", "20080511"),
        ("TIME_ON", "1800"),
        ("STATION_CALLSIGN", "OM3ABC"),
        ("RST_SENT", "599"),
    ]
    return "".join(adif_field(name, value, digits) for name, value in fields) + "<EOR>\r\n"


def adif_records(n):
    calls = drawn_calls(n, 3)
    lines = [ADIF_HEAD] + [adif_record(c, "CW" if i < n // 2 else "SSB") for i, c in enumerate(calls)]
    return "".join(lines).encode()


def adif_wide_record(n):
    """One record of n fields: the fields read given again and again, and others."""
    names = ["CALL", "MODE", "QSO_DATE", "STATION_CALLSIGN", "OPERATOR", "NOTES", "APP_X_%d"]
    fields = []
    for i in range(n):
        name = names[i % len(names)]
        fields.append(adif_field(name % i if "%" in name else name, call_of(i % 50)))
    return (ADIF_HEAD + "".join(fields) + "<MODE:2>CW <EOR>\r\n").encode()


def adif_long_lengths(n):
    """Lengths of 20 digits: n records whose lengths have leading zeros, then a field
    whose length (beyond 2^64) points past the end of the file, and n records more,
    which its value swallows."""
    lines = [ADIF_HEAD] + [adif_record(call_of(i), "CW", digits=20) for i in range(n)]
    lines.append("<NOTES:99999999999999999999>")
    lines += [adif_record(call_of(i), "SSB") for i in range(n)]
    return "".join(lines).encode()


# (name, who runs it, format, N, the log of a size)
SHAPES = [
    ("sd.contacts", "program", "sd", 2000, sd_contacts),
    ("sd.distinct_calls", "driver", "sd", 2000, sd_distinct_calls),
    ("sd.lines_without_contacts", "program", "sd", 62500, sd_lines_without_contacts),
    ("cabrillo.contacts", "driver", "cabrillo", 2000, cabrillo_contacts),
    ("cabrillo.wide_line", "driver", "cabrillo", 6250, cabrillo_wide_line),
    ("cabrillo.short_lines", "driver", "cabrillo", 62500, cabrillo_short_lines),
    ("adif.records", "driver", "adif", 2000, adif_records),
    ("adif.wide_record", "driver", "adif", 1000, adif_wide_record),
    ("adif.long_lengths", "driver", "adif", 1000, adif_long_lengths),
]

LOG_NAMES = {"sd": "OM3ABC.ALL", "cabrillo": "OM3ABC.cbr", "adif": "OM3ABC.adi"}


def instructions(tools, runner, fmt, data):
    """The instructions of one run on `data`, in a folder that holds the log alone."""
    valgrind, program, driver = tools
    with tempfile.TemporaryDirectory(prefix="zubrika-scale-") as folder:
        log = os.path.join(folder, LOG_NAMES[fmt])
        with open(log, "wb") as f:
            f.write(data)
        # The counts go beside the folder, which holds the log alone.
        handle, counts = tempfile.mkstemp(prefix="zubrika-scale-", suffix=".cachegrind")
        os.close(handle)
        if runner == "program":
            command = [program]
        else:
            command = [driver, fmt, log]
        run = subprocess.run(
            [valgrind, "--tool=cachegrind", "--cache-sim=no", "--cachegrind-out-file=" + counts]
            + command,
            cwd=folder,
            input=b"\nN\n",
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
        )
        try:
            if run.returncode != 0:
                raise RuntimeError(
                    "%s ended with status %d:\n%s%s"
                    % (" ".join(command), run.returncode, run.stdout.decode(errors="replace")[-2000:],
                       run.stderr.decode(errors="replace")[-2000:])
                )
            if runner == "program" and not os.path.exists(os.path.join(folder, "TAVU_hlas.htm")):
                raise RuntimeError("the program wrote no TAVU_hlas.htm")
            with open(counts) as f:
                for line in f:
                    if line.startswith("summary:"):
                        return int(line.split()[1])
            raise RuntimeError("no summary line in cachegrind's output " + counts)
        finally:
            if os.path.exists(counts):
                os.remove(counts)


def main(argv):
    args = argv[1:]
    scale = 1.0
    only = []
    rest = []
    while args:
        a = args.pop(0)
        if a == "--scale":
            scale = float(args.pop(0))
        elif a == "--shape":
            only.append(args.pop(0))
        else:
            rest.append(a)
    if len(rest) != 3:
        sys.stderr.write(__doc__)
        return 2
    # Absolute, for the runs start in folders of their own.
    tools = tuple(os.path.abspath(t) if os.sep in t else shutil.which(t) or t for t in rest)
    for tool in tools:
        if not os.access(tool, os.X_OK):
            print("not found or not executable: %s" % tool)
            return 1

    shapes = [s for s in SHAPES if not only or any(o in s[0] for o in only)]
    if not shapes:
        print("no shape is named so: %s" % ", ".join(only))
        return 2
    jobs = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for name, runner, fmt, base, make in shapes:
            n = max(1, int(base * scale))
            for factor in (1, 4, 16):
                jobs[(name, factor)] = pool.submit(instructions, tools, runner, fmt, make(n * factor))
        failed = False
        for name, runner, fmt, base, make in shapes:
            n = max(1, int(base * scale))
            try:
                small, middle, large = (jobs[(name, f)].result() for f in (1, 4, 16))
            except RuntimeError as error:
                print("FAIL %s: %s" % (name, error))
                failed = True
                continue
            ratios = [
                ("I(4N)/I(N)", middle / small),
                ("I(16N)/I(4N)", large / middle),
                ("growth 4N-16N / N-4N", (large - middle) / max(1, middle - small)),
            ]
            bad = [(what, r) for what, r in ratios if r >= LIMIT]
            print(
                "%s %s (%s, N = %d): instructions %d / %d / %d; %s"
                % (
                    "FAIL" if bad else "ok  ",
                    name,
                    runner,
                    n,
                    small,
                    middle,
                    large,
                    ", ".join("%s %.2f" % r for r in ratios),
                )
            )
            for what, r in bad:
                print("     %s is %.2f, at least %.2f: the cost grows faster than the log" % (what, r, LIMIT))
            failed |= bool(bad)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
