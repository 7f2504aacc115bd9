#!/usr/bin/env python3
"""Writes a large, realistic-looking log for timing runs.

    make_big_log.py LINES OUT.ALL [STATIONS]

Half the lines form the CW block, half the SSB block; calls are drawn from a pool
of STATIONS stations (default: as many as lines, so most calls are new), some
with /P or /M, so repeats, bonus stations and suffix calls all occur."""
import random
import sys


def main():
    lines = int(sys.argv[1])
    out = sys.argv[2]
    stations = int(sys.argv[3]) if len(sys.argv) > 3 else lines
    r = random.Random(1)
    prefixes = ["OM", "OK", "OL", "OE", "OH", "ON", "OZ", "DL", "S5", "HA", "SP", "YU"]
    letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"

    def call(i):
        x = i
        body = ""
        for _ in range(3):
            body += letters[x % 26]
            x //= 26
        suffix = ["", "", "", "", "/P", "/M"][i % 6]
        return prefixes[i % len(prefixes)] + str(x % 10) + body + suffix

    with open(out, "w", newline="") as f:
        f.write("SD contest log   TAVU 2008-05   CW+SSB\r\n")
        f.write("OM3ABC     QRO   JN88NE\r\n")
        for n in range(lines):
            mode = "05" if n < lines // 2 else "15"
            f.write((mode + call(r.randrange(stations))).ljust(16))
            f.write("0508%02d%02d%02d 599 %03d 599 %03d\r\n"
                    % (r.randrange(1, 29), r.randrange(24), r.randrange(60), n % 1000, n % 997))


if __name__ == "__main__":
    main()
