#!/usr/bin/env python3
"""Runs `zubrika --overview --csv` on generated folders of logs (also with
--log-power), and on logs named in a generated order, and compares its standard
output, byte for byte, and its exit status with a plain model: the figures from
reference_model.py, the folder scan, the order, each row's power class and the CSV
written out here as the rules read.

    overview_test.py BINARY [COUNT] [SEED]
"""
import os
import random
import re
import subprocess
import sys
import tempfile

from differential_test import random_log
from reference_model import tally

HEADER = (b"file,stage,call,power,category,qso_cw,qso_ssb,points_cw,points_ssb,bonus,"
          b"multipliers,result,error")
NAME_PIECES = [b"OM3", b"a", b"Z", b"0", b"12", b",", b"\"", b" ", b"\xc3\xa9", b"\xe9",
               b"\t", b"\x1b", b"QRP", b"QRO", b"-", b"_", b"~", b"=", b"+", b"@",
               b"\xc2\x9b", b"\xc2\xa0", b"\xe2\x80\xae", b"\xe2\x81\xa6", b"\xe2\x82\xac"]
# The UTF-8 encodings of the C1 controls and of the bidirectional controls.
UTF8_CONTROL = re.compile(b"\xc2[\x80-\x9f]|\xe2\x80[\xaa-\xae]|\xe2\x81[\xa6-\xa9]")


def is_candidate(name):
    """The folder scan's test: the first occurrence of ".all", in any letter case,
    starts at the name's last dot."""
    at = name.lower().find(b".all")
    return at >= 0 and at == name.rfind(b".")


def names_log(argument):
    return b".all" in argument.lower()


def shown(text):
    text = UTF8_CONTROL.sub(b"?", text)
    return bytes(b"?"[0] if c < 0x20 or c == 0x7F else c for c in text)


def field(text):
    if any(c in text for c in b",\"\r\n"):
        return b"\"" + text.replace(b"\"", b"\"\"") + b"\""
    return text


def outside_field(text):
    """A name or call: a spreadsheet's formula start gets a ' in front."""
    return field(b"'" + text if text[:1] in (b"=", b"+", b"-", b"@") else text)


def stage_of(t):
    m, y = t["month"], t["year"]
    ok = (len(m) == 2 and len(y) == 2 and m.isdigit() and y.isdigit()
          and 1 <= int(m) <= 12)
    return (m, y) if ok else None


def row(name, data, qrp):
    """(order key, CSV row, evaluated) of one log; data None: it cannot be read."""
    power = b"QRP" if qrp else b"QRO"
    t = None if data is None else tally(data, qrp)
    if t is None:
        error = b"unreadable" if data is None else b"no_blocks"
        line = b",".join([outside_field(shown(name)), b"", b"", power] + [b""] * 8 + [error])
        return (1, b"", b"", name), line, False
    stage = stage_of(t)
    numbers = [t["qso_cw"], t["qso_ssb"], t["points_cw"], t["points_ssb"], t["bonus"],
               t["multipliers"], t["result"]]
    line = b",".join([outside_field(shown(name)),
                      (stage[0] + b"/20" + stage[1]) if stage else b"",
                      outside_field(shown(t["own"])), power, t["category"]]
                     + [b"%d" % n for n in numbers] + [b""])
    key = (0, stage[1], stage[0], name) if stage else (1, b"", b"", name)
    return key, line, True


def power_of(args):
    """QRP or QRO by the arguments, the program's own name included; QRO without
    a settings file."""
    qrp = False
    for a in args:
        p, o = a.find(b"QRP"), a.find(b"QRO")
        if 0 <= p <= 29:
            qrp = True
        if 0 <= o <= 29:
            qrp = False
    return qrp


def log_power(data, qrp):
    """Under --log-power: the power class an SD log states on line 2 (its second word,
    words split at runs of blanks, exactly QRP or QRO), else the run's."""
    lines = data.split(b"\n")
    if len(lines) < 2:
        return qrp
    line = lines[1][:-1] if lines[1].endswith(b"\r") else lines[1]
    words = [w for w in line.split(b" ") if w]
    if len(words) >= 2 and words[1] == b"QRP":
        return True
    if len(words) >= 2 and words[1] == b"QRO":
        return False
    return qrp


def realistic_log(r):
    """A log as the logger writes it: a CW block, then an SSB block, a repeat now and
    then, a month and year that are mostly a stage."""
    calls = [b"OK1KZ", b"OM5MF", b"DL1ABC", b"OK2PBG/P", b"OL7Q", b"OM3KFF", b"S52AA",
             b"OM8AW", b"OK1DXM/MM", b"om3rrc", b"OE3XYZ/QRP"]
    month = r.choice([b"%02d" % r.randint(1, 12)] * 6 + [b"00", b"13", b"1", b"ab"])
    year = r.choice([b"%02d" % r.randint(0, 99)] * 6 + [b"9", b"x9"])
    own = r.choice([b"OM3ABC", b"OM3ABP/P", b"OK1ZZ", b"XM3ABC", b"OM3" + b"Q" * 20])
    power = r.choice([b"QRO", b"QRP", b"", b"qrp", b"QRPP"])
    lines = [b"SD contest log   TAVU", own + b"     " + power + b"   JN88NE"]
    for mode in r.choice([[b"05", b"15"], [b"05"], [b"15"], [b"15", b"05"]]):
        for n in range(r.randint(1, 12)):
            lines.append(mode + r.choice(calls).ljust(14) + month + year
                         + b"111800 599 %03d 599 014" % n)
    return b"\r\n".join(lines) + b"\r\n"


def random_name(r):
    base = b"".join(r.choice(NAME_PIECES) for _ in range(r.randint(1, 5)))
    return base + r.choice([b".ALL", b".ALL", b".all", b".All"]) + r.choice(
        [b"", b"", b"", b"x", b".bak"])


def run(binary, work, args):
    result = subprocess.run([b"zubrika"] + args, executable=binary, cwd=work,
                            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, env={"PATH": "/usr/bin:/bin"})
    return result.returncode, result.stdout, result.stderr


def expected_output(rows):
    if not rows:
        return 1, b""
    status = 0 if all(evaluated for _, _, evaluated in rows) else 1
    return status, b"".join(line + b"\r\n" for line in [HEADER] + [l for _, l, _ in rows])


def main():
    binary = os.path.abspath(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 20090303
    r = random.Random(seed)
    failures = 0
    for i in range(count):
        with tempfile.TemporaryDirectory() as work:
            files = {}
            for _ in range(r.randint(0, 8)):
                name = random_name(r)
                data = realistic_log(r) if r.random() < 0.8 else random_log(r)
                files[name] = data
                with open(os.path.join(work.encode(), name), "wb") as f:
                    f.write(data)
            if r.random() < 0.3:  # no candidates: a folder, another file
                os.mkdir(os.path.join(work, "folder.ALL"))
                with open(os.path.join(work, "notes.txt"), "wb") as f:
                    f.write(realistic_log(r))

            # The folder: every candidate, ordered by stage, then by name.
            extra = [b"QRP"] if r.random() < 0.3 else []
            args = [b"--overview", b"--csv"] + extra
            qrp = power_of([b"zubrika"] + args)
            rows = sorted(row(n, d, qrp) for n, d in files.items() if is_candidate(n))
            cases = [(args, expected_output(rows))]

            # The same folder, each log in the power class it states.
            args = [b"--overview", b"--log-power", b"--csv"] + extra
            rows = sorted(row(n, d, log_power(d, qrp)) for n, d in files.items() if is_candidate(n))
            cases.append((args, expected_output(rows)))

            # Logs named in a generated order, a missing one among them: the
            # arguments that hold ".all" in any letter case (another one would be refused).
            named = [n for n in files if names_log(n) and r.random() < 0.7] + [b"gone.ALL"]
            r.shuffle(named)
            args = [b"--overview"] + named + [b"--csv"]
            qrp = power_of([b"zubrika"] + args)
            cases.append((args, expected_output([row(n, files.get(n), qrp) for n in named])))

            for args, (want_status, want_out) in cases:
                status, out, err = run(binary, work, args)
                want_err = b"" if want_out else (b" V adresari nie je ziaden subor .ALL !\n"
                                                b" Hladam logy .ALL, .cbr, .adi, .adif a Cabrillo .log a .txt;"
                                                b" iny zadajte menom.\n")
                if (status, out, err) != (want_status, want_out, want_err):
                    failures += 1
                    if failures <= 3:
                        print("folder %d, arguments %r:" % (i, args))
                        print("files: %r" % files)
                        print("expected %d:\n%r\n%r" % (want_status, want_out, want_err))
                        print("actual %d:\n%r\n%r" % (status, out, err))
    print("%d folders, %d runs failed" % (count, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
