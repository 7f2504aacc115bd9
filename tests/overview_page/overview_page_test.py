#!/usr/bin/env python3
"""Runs `zubrika --overview --html` and `zubrika --overview --csv` on the same generated
folders (several stages and categories, ties, calls that sent two logs, logs that
state their power class, hostile names and calls) and checks the page against the CSV
rows: the same figures, in sections by stage in stage order, one ranking table per
category in category order, ranked by result (ties sharing a place) then by call,
the mark of a call with two or more logs in a stage, the failed logs at the end, the
bars of each stage's chart in the ratio of the results; and that the page is ASCII,
declares UTF-8, needs nothing beside it, and passes `tidy` (when installed; under CI
it must be). Standard error and the exit status are those of the CSV run.

    overview_page_test.py BINARY [FOLDERS] [SEED]
"""
import csv
import html.parser
import io
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

POOL = [b"OK1AA", b"OM5BB", b"DL1CC", b"OK2DD", b"OM3EE", b"S52FF", b"HA1GG", b"OE3HH",
        b"OK1KK", b"OM8LL", b"SP9MM", b"YU1NN"]
# Own calls: few, so that a stage often has one call twice; some hostile.
CALLS = [b"OM3AA", b"OM3BB", b"OM3CC", b"OK1XY", b"OM7QR/P", b"OM3<b>", b"OM&amp;",
         b"O\"M'3", b"OM3\x1b[2J", b"OM\xe2\x80\xae3RTL", b"OM\xc2\x853", b"OM\xe93",
         b"OM\xc4\x8dA", b""]
NAME_PIECES = [b"log", b"A", b"z", b"7", b" ", b"<script>", b"&", b"\"", b"'", b"\xc3\xa9",
               b"\xe9", b"\t", b"\x1b", b"\xe2\x80\xae", b"\xc2\x9b", b"_"]


def console_shown(text, c1_and_bidi):
    """A call as the CSV shows it: control bytes as "?", and where the console also
    hides them, the UTF-8 C1 and bidirectional controls."""
    if c1_and_bidi:
        for code in list(range(0x80, 0xA0)) + list(range(0x202A, 0x202F)) + list(range(0x2066, 0x206A)):
            text = text.replace(chr(code).encode(), b"?")
    return bytes(b"?"[0] if c < 0x20 or c == 0x7F else c for c in text)


# The calls as they stand in the logs, by the CSV's text of them: the page ranks equal
# results by these bytes. No two calls above look alike in the CSV.
CALL_OF = {console_shown(c, hide): c for c in CALLS for hide in (False, True)}


def random_name(r, taken):
    while True:
        name = b"".join(r.choice(NAME_PIECES) for _ in range(r.randint(1, 4)))
        if name[:1] in (b"=", b"+", b"-", b"@"):
            continue
        name += r.choice([b".ALL", b".all", b".cbr"])
        if name not in taken:
            taken.add(name)
            return name


def sd_log(r, call, stage, power):
    month, year = stage
    lines = [b"SD contest log   TAVU 20" + year + b"-" + month + b"   CW",
             call.ljust(11) + (power + b"   JN88NE" if power else b"")]
    modes = r.choice([[b"05"], [b"15"], [b"05", b"15"]])
    n = 1
    for mode in modes:
        for c in r.sample(POOL, r.randint(1, 5)):
            rst = b"599" if mode == b"05" else b"59 "
            lines.append(mode + c.ljust(14) + month + year + b"11%02d00 " % n + rst
                         + b" %03d " % n + rst + b" 014")
            n += 1
    return b"\r\n".join(lines) + b"\r\n"


def cabrillo_log(r, call, stage, power):
    month, year = stage
    lines = [b"START-OF-LOG: 3.0", b"CALLSIGN: " + call]
    if power:
        lines.append(b"CATEGORY-POWER: " + power)
    for c in r.sample(POOL, r.randint(1, 6)):
        mode = r.choice([b"CW", b"PH"])
        lines.append(b"QSO: 3550 " + mode + b" 20" + year + b"-" + month + b"-11 1800 "
                     + call + b" 599 001 " + c + b" 599 014")
    lines.append(b"END-OF-LOG:")
    return b"\r\n".join(lines) + b"\r\n"


def make_folder(r, work, season):
    """A stage of up to 40 stations over a few stages, or a participant's season."""
    taken = set()
    stages = [(b"%02d" % m, y) for y, m in [(b"08", 11), (b"09", 1), (b"08", 12), (b"09", 3)]]
    own = r.choice(CALLS[:5])
    count = 12 if season else r.randint(3, 40)
    for i in range(count):
        name = random_name(r, taken)
        if season:
            call, stage = own, ((b"%02d" % (i + 1)), b"09")
        else:
            call, stage = r.choice(CALLS), r.choice(stages)
        kind = r.random()
        if kind < 0.05:
            data = b"no blocks here\r\n"
        elif kind < 0.08:
            stage = (b"13", b"09")  # no stage
            data = sd_log(r, call, stage, b"QRO")
        elif name.endswith(b".cbr"):
            data = cabrillo_log(r, call.replace(b" ", b""), stage,
                                r.choice([b"", b"QRP", b"qrp", b"LOW", b"HIGH"]))
        else:
            data = sd_log(r, call, stage, r.choice([b"", b"QRP", b"QRO", b"QRP"]))
        with open(os.path.join(work, os.fsdecode(name)), "wb") as f:
            f.write(data)


def run(binary, work, args):
    p = subprocess.run(["zubrika", "--overview"] + args, executable=binary, cwd=work,
                       stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, env={"PATH": "/usr/bin:/bin"}, timeout=60)
    return p.stdout, p.stderr, p.returncode


# The page's text of a CSV field: the CSV shows controls below 0x20 and 0x7F as "?";
# the page shows those, the C1 and the bidirectional controls as "?", and each byte
# that is no part of valid UTF-8 as U+FFFD.
def page_text(data):
    out = []
    i = 0
    while i < len(data):
        c = data[i]
        length, code = 1, 0xFFFD
        if c < 0x80:
            code = c
        else:
            for size, low, high, smallest in ((2, 0xC2, 0xDF, 0x80), (3, 0xE0, 0xEF, 0x800),
                                              (4, 0xF0, 0xF4, 0x10000)):
                if low <= c <= high and i + size <= len(data):
                    part = data[i:i + size]
                    if all(0x80 <= b < 0xC0 for b in part[1:]):
                        value = c & (0xFF >> (size + 1))
                        for b in part[1:]:
                            value = (value << 6) | (b & 0x3F)
                        if value >= smallest and value <= 0x10FFFF and not 0xD800 <= value <= 0xDFFF:
                            length, code = size, value
                    break
        i += length
        if code < 0x20 or 0x7F <= code <= 0x9F or 0x202A <= code <= 0x202E or 0x2066 <= code <= 0x2069:
            out.append("?")
        else:
            out.append(chr(code))
    return "".join(out)


class Page(html.parser.HTMLParser):
    """The page as its reader sees it: sections (h2), their tables (caption, rows of
    cell texts) and their charts' bars (width, value)."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.sections = []
        self.text = None
        self.cell = None
        self.row = None
        self.bar_width = None
        self.in_value = False

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "h2":
            self.sections.append({"heading": "", "tables": [], "bars": []})
            self.text = "heading"
        elif tag == "table":
            self.sections[-1]["tables"].append({"caption": "", "rows": []})
        elif tag == "caption":
            self.text = "caption"
        elif tag == "tr":
            self.row = []
        elif tag in ("td", "th"):
            self.cell = ""
        elif tag == "rect" and a.get("class") == "bar":
            self.bar_width = float(a["width"])
        elif tag == "text" and a.get("class") == "value":
            self.in_value = True
            self.value = ""

    def handle_endtag(self, tag):
        if tag in ("h2", "caption"):
            self.text = None
        elif tag in ("td", "th"):
            self.row.append(self.cell)
            self.cell = None
        elif tag == "tr":
            table = self.sections[-1]["tables"][-1]
            table["rows"].append(self.row)
            self.row = None
        elif tag == "text" and self.in_value:
            self.sections[-1]["bars"].append((self.bar_width, int(self.value)))
            self.in_value = False

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data
        elif self.text == "heading":
            self.sections[-1]["heading"] += data
        elif self.text == "caption":
            self.sections[-1]["tables"][-1]["caption"] += data
        elif self.in_value:
            self.value += data


def csv_rows(out):
    text = out.decode("latin-1")
    rows = list(csv.reader(io.StringIO(text, newline="")))
    header = rows[0]
    return [dict(zip(header, (f.encode("latin-1") for f in row))) for row in rows[1:]]


def stage_key(stage):
    month, year = stage.split(b"/20")
    return (year, month)


def expected_page(rows):
    """The sections the page must show, from the CSV rows."""
    evaluated = [x for x in rows if not x["error"]]
    failed = [x for x in rows if x["error"]]
    sections = []
    calls = {x["call"] for x in evaluated}
    if evaluated and len(calls) == 1 and evaluated[0]["call"]:
        sections.append(("Sez\u00f3na stanice " + page_text(evaluated[0]["call"]), None))
    stages = sorted({x["stage"] for x in evaluated if x["stage"]}, key=stage_key)
    groups = [(b"Etapa " + s, [x for x in evaluated if x["stage"] == s]) for s in stages]
    no_stage = [x for x in evaluated if not x["stage"]]
    if no_stage:
        groups.append((b"", no_stage))
    for heading, members in groups:
        count = {}
        for x in members:
            count[x["call"]] = count.get(x["call"], 0) + 1
        tables = []
        for category in sorted({x["category"] for x in members}):
            ranked = sorted((x for x in members if x["category"] == category),
                            key=lambda x: (-int(x["result"]), CALL_OF.get(x["call"], x["call"]),
                                           x["file"]))
            table = []
            for i, x in enumerate(ranked):
                place = i + 1
                while place > 1 and ranked[place - 2]["result"] == x["result"]:
                    place -= 1
                call = page_text(x["call"]) if x["call"] else "(bez zna\u010dky)"
                if x["call"] and count[x["call"]] >= 2:
                    call += " (logov: %d)" % count[x["call"]]
                table.append(["%d." % place, call, page_text(x["file"]),
                              (x["qso_cw"] + b"/" + x["qso_ssb"]).decode(),
                              (x["points_cw"] + b"/" + x["points_ssb"]).decode(),
                              x["bonus"].decode(), x["multipliers"].decode(),
                              x["result"].decode()])
            tables.append(("Kateg\u00f3ria " + category.decode(), table))
        sections.append((page_text(heading) if heading else
                         "Logy bez platnej etapy (mesiac a rok)", tables))
    if failed:
        reasons = {b"unreadable": "Subor sa neda otvorit !",
                   b"no_blocks": "V logu nie je ziaden blok CW ani SSB !",
                   b"no_contacts": "V logu nie je ziadne spojenie CW ani SSB !"}
        sections.append(("Logy, ktor\u00e9 sa nedali vyhodnoti\u0165",
                         [("", [[page_text(x["file"]), reasons[x["error"]]] for x in failed])]))
    return sections


def same_rank_by_name(rows):
    """The rows with those of the same place and call in the order of their shown file
    names: the page orders them by the names' bytes, which the CSV shows changed."""
    out = []
    for row in rows:
        if out and out[-1][0][:2] == row[:2]:
            out[-1].append(row)
        else:
            out.append([row])
    return [row for run in out for row in sorted(run)]


def check_page(page, rows, where):
    problems = []
    if any(b >= 0x80 for b in page):
        problems.append("a byte beyond ASCII")
    if not page.startswith(b"<!DOCTYPE html>\n") or b'<meta charset="utf-8">' not in page[:1024]:
        problems.append("no HTML5 head declaring UTF-8")
    for word in (b"<script", b"href=", b"src=", b"<form", b"<link", b"url(", b"@import"):
        if word in page.lower():
            problems.append("the page holds %r" % word)
    parsed = Page()
    parsed.feed(page.decode("ascii", "replace"))
    got = parsed.sections
    want = expected_page(rows)
    if [s["heading"] for s in got] != [h for h, _ in want]:
        problems.append("sections %r, expected %r" % ([s["heading"] for s in got],
                                                      [h for h, _ in want]))
        return problems
    for section, (heading, tables) in zip(got, want):
        if tables is None:
            continue
        got_tables = [(t["caption"], same_rank_by_name(t["rows"][1:])) for t in section["tables"]]
        tables = [(caption, same_rank_by_name(rows)) for caption, rows in tables]
        if got_tables != tables:
            problems.append("section %s: tables\n%r\nexpected\n%r" % (heading, got_tables, tables))
    for section in got:
        bars = section["bars"]
        if not bars:
            continue
        largest = max(v for _, v in bars)
        for width, value in bars:
            want_width = 360.0 * value / largest if largest else 0.0
            if abs(width - want_width) > 0.0011:
                problems.append("section %s: bar %s for %d of %d" % (section["heading"], width,
                                                                   value, largest))
    return problems


def tidy_problems(tidy, page, work):
    path = os.path.join(work, "..", "page.htm")
    with open(path, "wb") as f:
        f.write(page)
    p = subprocess.run([tidy, "-q", "-e", path], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    # 0: no problem, 1: warnings, 2: errors.
    return [] if p.returncode == 0 else ["tidy: " + p.stdout.decode("latin-1")]


def main():
    binary = os.path.abspath(sys.argv[1])
    folders = int(sys.argv[2]) if len(sys.argv) > 2 else 40
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 20090511
    r = random.Random(seed)
    tidy = shutil.which("tidy")
    if tidy is None:
        if os.environ.get("CI", "") not in ("", "false", "0"):
            print("tidy is not installed (Debian: tidy): CI fails instead of skipping it")
            return 1
        print("tidy is not installed (Debian: tidy): the page is not checked by it")
    failures = 0
    for n in range(folders):
        with tempfile.TemporaryDirectory() as top:
            work = os.path.join(top, "logs")
            os.mkdir(work)
            make_folder(r, work, season=n % 5 == 4)
            for extra in ([], ["--log-power"], ["QRP"], ["QRP", "--log-power"]):
                c_out, c_err, c_status = run(binary, work, ["--csv"] + extra)
                h_out, h_err, h_status = run(binary, work, ["--html"] + extra)
                where = "folder %d %s: %s" % (n, extra, sorted(os.listdir(work)))
                problems = []
                if (h_err, h_status) != (c_err, c_status):
                    problems.append("stderr/status %r %d, --csv %r %d" % (h_err, h_status,
                                                                         c_err, c_status))
                problems += check_page(h_out, csv_rows(c_out), where)
                if tidy and not extra:
                    problems += tidy_problems(tidy, h_out, work)
                if problems:
                    failures += 1
                    print("FAIL %s\n  %s" % (where, "\n  ".join(problems)))
    print("%d folders, %d failures" % (folders, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
