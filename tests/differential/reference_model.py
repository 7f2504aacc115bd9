"""A deliberately plain model of the evaluation: every comparison is made line
against line and every bucket is searched as text, exactly as the rules read.
It is slow (quadratic) and serves only to check the program on generated logs."""

LETTERS = b"ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def split_lines(data):
    raw = data.split(b"\n")
    if raw and raw[-1] == b"":
        raw.pop()
    return [bytearray(l[:-1] if l.endswith(b"\r") else l) for l in raw]


def numbered(text, lines):
    """A notice naming lines as an editor numbers them: five at most in the dialogue."""
    if not lines:
        return b""
    shown = b", ".join(b"%d" % (k + 1) for k in lines[:5])
    if len(lines) > 5:
        shown += b", ..."
    return b" Pozor: " + text + (b" (riadok " if len(lines) == 1 else b" (riadky ") + shown + b")\n"


def notices(t, qrp, name):
    """The dialogue's lines on how the log looks, and the line naming --details."""
    out = b""
    cw_first, cw_last, ssb_first, ssb_last = t["blocks"]
    if cw_first and ssb_first:
        first, last = max(cw_first, ssb_first), min(cw_last, ssb_last)
        if first <= last:
            out += b" Pozor: bloky CW a SSB sa prekryvaju ("
            out += b"riadok %d" % (first + 1) if first == last else b"riadky %d-%d" % (first + 1, last + 1)
            out += b").\n"
        if ssb_first < cw_first:
            out += b" Pozor: blok SSB zacina pred blokom CW; riadky pred CW sa nepocitaju.\n"
        if cw_last > ssb_last:
            out += b" Pozor: blok CW konci za blokom SSB; riadky za SSB sa nepocitaju.\n"
    out += numbered(b"spojenia mimo pocitanych riadkov", t["outside"])
    out += numbered(b"druh nesedi s kodom 05/15", t["other_mode"])
    out += numbered(b"male pismena v znacke", t["small"])
    if not t["own"]:
        out += b" Pozor: v logu chyba vlastna znacka; doplnte ju na stranke.\n"
    if t["stated"] == b"QRP" and not qrp:
        out += b" Pozor: log uvadza vykon QRP, vyhodnocuje sa ako QRO.\n"
    if t["stated"] == b"QRO" and qrp:
        out += b" Pozor: log uvadza iny vykon ako QRP, vyhodnocuje sa ako QRP.\n"
    if out:
        out += b" Podrobne vyhodnotenie: zubrika --details" + (b" QRP" if qrp else b"") + b" " + name + b"\n"
    return out


def evaluate(data, qrp=False, name=b"T.ALL"):
    """The console text from the log's notices to the result line, or None when
    neither block has a marker line. `qrp`: the argument QRP chose the power class."""
    t = tally(data, qrp)
    if t is None:
        return None
    stars = b" " + b"*" * 78 + b"\n"
    dashes = b" " + b"-" * 78 + b"\n"
    out = notices(t, qrp, name) + stars + b" Pridavne body:\n" + dashes + t["bonus_list"] + b"\n"
    out += stars + b" Nasobice:\n" + dashes
    out += b"".join(b + b"\n" for b in t["buckets"] if b)
    out += stars
    out += b" Znacka: " + t["own"] + b"\n"
    out += b" Mesiac a rok: " + t["month"] + b"/20" + t["year"] + b"\n"
    out += b" Kategoria: " + t["category"] + b"\n"
    out += b" Pocet QSO CW/SSB: %d/%d\n" % (t["qso_cw"], t["qso_ssb"])
    out += b" Pocet bodov CW/SSB: %d/%d\n" % (t["points_cw"], t["points_ssb"])
    out += b" Pocet pridavnych bodov: %d\n" % t["bonus"]
    out += b" Pocet nasobicov: %d\n" % t["multipliers"]
    out += b" Chybajuce nasobice: " + t["missing"] + b"\n"
    out += b" Vysledok: %d\n" % t["result"]
    out += stars
    return out


def tally(data, qrp=False):
    """The figures of the evaluation as a dict, or None when neither block has a
    marker line."""
    lines = split_lines(data)
    loaded = [bytes(l) for l in lines]
    repeat_mode = {}
    point_mode = {}

    def line(k):
        return lines[k] if k < len(lines) else bytearray()

    def space_column(l):
        i = l.find(b" ")
        return None if i < 0 else i

    def is_qso(l):
        s = space_column(l)
        return s is not None and 6 <= s <= 19

    def matches(l, key):
        return len(l) >= 2 and bytes(l[2:2 + len(key)]) == key

    def scan(marker):
        first = last = 0
        for k in range(1, len(lines)):
            at = lines[k].find(marker)
            if 0 <= at <= 4:
                first = first or k
                last = k
        return first, last

    def eliminate(first, last, mode):
        count = 0
        if first == 0 and last == 0:
            return 0
        for q in range(first, last + 1):
            l = line(q)
            if not is_qso(l):
                continue
            key = bytes(l[2:space_column(l) + 1])
            for n in range(q + 1, last + 1):
                if matches(line(n), key):
                    count += 1
                    lines[n][0:3] = b"   "
                    repeat_mode[n] = mode
        return count

    def grow(first, last, code):
        # A block found takes in the lines of its mode code whose first blank is in
        # columns 6 to 19 right before and after it, never line 0.
        if first == 0:
            return first, last
        def over(k):
            l = line(k)
            return bytes(l[0:2]) == code and is_qso(l)
        while first > 1 and over(first - 1):
            first -= 1
        while last + 1 < len(lines) and over(last + 1):
            last += 1
        return first, last

    cw_first, cw_last = grow(*scan(b"05O"), b"05")
    cw_dupes = eliminate(cw_first, cw_last, b"cw")
    ssb_first, ssb_last = grow(*scan(b"15O"), b"15")
    if cw_first == 0 and ssb_first == 0:
        return None
    ssb_dupes = eliminate(ssb_first, ssb_last, b"ssb")
    blocks = (cw_first, cw_last, ssb_first, ssb_last)

    if ssb_last == 0:
        ssb_last = cw_last
    if cw_first == 0:
        cw_first = ssb_first
    search = True
    cw_points = ssb_points = bonus = listed = 0
    bonus_list = b""
    buckets = [b""] * 26
    for q in range(cw_first, ssb_last + 1):
        l = line(q)
        if not is_qso(l):
            continue
        s = space_column(l)
        key, call = bytes(l[2:s + 1]), bytes(l[2:s])
        letter = l[s - 1]
        if letter in b"PM" and l[s - 2] == ord("/"):
            letter = l[s - 3]
        if letter in LETTERS:
            i = LETTERS.index(letter)
            if buckets[i].find(call) < 0:
                if buckets[i]:
                    buckets[i] += b", " + call
                else:
                    buckets[i] = b" " + bytes([letter]) + b":" + call
        if q > cw_last:
            ssb_points += 1
            point_mode[q] = b"ssb"
            continue
        cw_points += 1
        point_mode[q] = b"cw"
        if ssb_first == 0:
            ssb_first = ssb_last
            search = False
        if not search:
            continue
        for n in range(ssb_first, ssb_last + 1):
            if matches(line(n), key):
                bonus += 1
                listed += 1
                if listed == 1:
                    bonus_list += b" " + call
                else:
                    bonus_list += b", " + (b"\n " if listed in (11, 21, 31, 41) else b"") + call

    own = b""
    l1 = line(1)
    s = space_column(l1)
    if l1[:1] == b"O" and s is not None and s <= 19:
        own = bytes(l1[:s])
        letter = own[-1]
        if letter in b"MP" and b"/" in own:
            letter = own[own.index(b"/") - 1]
        if letter in LETTERS and not buckets[LETTERS.index(letter)]:
            buckets[LETTERS.index(letter)] = b" " + bytes([letter]) + b":" + own
    count = sum(1 for b in buckets if b)
    missing = b", ".join(bytes([LETTERS[i]]) for i in range(26) if not buckets[i])
    date = line(cw_last if cw_last else ssb_last)
    category = (1 if cw_points and ssb_points else 2 if cw_points else 3) + (3 if qrp else 0)
    texts = [b"1. QRO/CW+SSB", b"2. QRO/CW", b"3. QRO/SSB", b"4. QRP/CW+SSB", b"5. QRP/CW",
             b"6. QRP/SSB"]
    # Lines with a mode code and the first blank in columns 6-19, as loaded.
    coded = [k for k in range(1, len(loaded)) if loaded[k][:2] in (b"05", b"15")
             and 0 <= loaded[k].find(b" ") and 6 <= loaded[k].find(b" ") <= 19]
    counted = (cw_first, ssb_last)
    outside = [k for k in coded if not counted[0] <= k <= counted[1]]
    modes = dict(repeat_mode)
    modes.update(point_mode)
    other_mode = [k for k in coded if k in modes and modes[k] != (b"cw" if loaded[k][:2] == b"05" else b"ssb")]
    small = sorted(k for k in modes if any(0x61 <= c <= 0x7A for c in loaded[k][2:loaded[k].find(b" ", 2)]))
    # Line 2's words are separated by runs of blanks only.
    words = [w for w in loaded[1].split(b" ") if w] if len(loaded) > 1 else []
    stated = words[1] if len(words) > 1 else b""
    return {
        "blocks": blocks, "outside": outside, "other_mode": other_mode, "small": small,
        "stated": stated,
        "bonus_list": bonus_list, "buckets": buckets, "own": own,
        "month": bytes(date[16:18]), "year": bytes(date[18:20]),
        "category": texts[category - 1],
        "qso_cw": cw_dupes + cw_points, "qso_ssb": ssb_dupes + ssb_points,
        "points_cw": cw_points, "points_ssb": ssb_points, "bonus": bonus,
        "multipliers": count, "missing": missing,
        "result": (cw_points + ssb_points + bonus) * count,
    }
