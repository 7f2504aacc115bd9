#!/usr/bin/env python3
"""Runs the zubrika binary on generated logs and compares its console text with
the plain model in reference_model.py.

    differential_test.py BINARY [COUNT] [SEED]
"""
import os
import random
import subprocess
import sys
import tempfile

from reference_model import evaluate

PIECES = [b"OM3", b"OK1", b"OL7", b"DL1", b"S5", b"OE", b"K", b"Z", b"/P", b"/M", b"/MM",
          b"/QRP", b"A", b"B", b"KZ", b"Q", b"9", b"k", b"/", b":", b",", b"O", b"M", b"P"]


def random_call(r):
    return b"".join(r.choice(PIECES) for _ in range(r.randint(1, 6)))


def random_line(r, calls):
    kind = r.random()
    if kind < 0.04:
        return r.choice([b"", b"0", b"05", b"15", b"\t", b"05O", b"15O x"])
    if kind < 0.08:  # a blank early, or columns that only look like a call
        return r.choice([b"x ", b" y", b"05", b"15"]) + r.choice(calls) + b" 0508"
    prefix = r.choice([b"05", b"05", b"15", b"15", b"xx", b"1505", b"ab05", b"abc15", b"0515"])
    call = r.choice(calls)
    text = prefix + call + b" " * r.randint(0, 12)
    text += b"%02d%02d" % (r.randint(0, 12), r.randint(0, 99)) + b" 599 001"
    if r.random() < 0.05:
        text = text[:r.randint(0, len(text))]
    return text


def random_log(r):
    calls = [random_call(r) for _ in range(r.randint(1, 40))]
    own = r.choice([b"OM3ABC", b"OM3ABP/P", b"OE/OM3AB/P", b"OK1KZ", b"XM3ABC", b"O" + r.choice(calls)])
    lines = [b"header", own + b" QRO"]
    shape = r.random()
    count = r.randint(0, 120)
    for i in range(count):
        if shape < 0.6:  # the usual order: CW block, then SSB block
            mode = b"05" if i < count // 2 else b"15"
            line = random_line(r, calls)
            if line[:2] in (b"05", b"15"):
                line = mode + line[2:]
            lines.append(line)
        else:
            lines.append(random_line(r, calls))
    end = r.choice([b"\r\n", b"\n"])
    data = end.join(lines)
    if r.random() < 0.8:
        data += end
    return data


def main():
    binary = os.path.abspath(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 400
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 20081111
    r = random.Random(seed)
    failures = 0
    for i in range(count):
        data = random_log(r)
        qrp = r.random() < 0.3
        expected = evaluate(data, qrp)
        with tempfile.TemporaryDirectory() as work:
            with open(os.path.join(work, "T.ALL"), "wb") as f:
                f.write(data)
            args = ["zubrika", "T.ALL"] + (["QRP"] if qrp else [])
            run = subprocess.run(args, executable=binary, cwd=work, input=b"\nN\n",
                                 stdout=subprocess.PIPE, env={"PATH": "/usr/bin:/bin"})
        out = run.stdout
        # A log without blocks ends the run before a report is saved: status 1.
        expected_status = 1 if expected is None else 0
        if expected is None:
            ok = out.endswith(b" V logu nie je ziaden blok CW ani SSB !\n"
                              b" Pre ukoncenie programu stlac Enter\n ")
        else:
            prompt = b"Pre pokracovanie programu stlac Enter\n "
            start = out.find(prompt) + len(prompt)
            end = out.find(b" Vygenerovane hlasenie")
            ok = out[start:end] == expected
        if run.returncode != expected_status or not ok:
            failures += 1
            if failures <= 3:
                print("log %d differs; log bytes: %r" % (i, data))
                print("expected:\n%s" % (expected or b"").decode("latin-1"))
                print("actual:\n%s" % out.decode("latin-1"))
    print("%d passed, %d failed" % (count - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
