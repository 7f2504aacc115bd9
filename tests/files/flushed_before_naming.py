#!/usr/bin/env python3
"""The new page and the new settings file are on the disk (fsync) before they get a
name in the folder and before they take the old file's place, so that a crash leaves
the old file or the new one whole, never an empty or half one.

    flushed_before_naming.py BINARY SAMPLE_LOG

Runs the program under strace and follows each temporary file from its creation: its
descriptor must be flushed before it is linked into the folder (an unnamed file) and
before it is renamed over the old file. With ZUBRIKA_CREATION_SHIM naming the library of
planted failures (planted_failures.cpp) it runs a second time on a file system that
makes no unnamed files, so that the temporary files are named ones."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

CALL = re.compile(r'^\d+\s+(\w+)\((.*)\)\s+=\s+(-?\d+)')
NAMED = re.compile(r'"([^"]*)"')
FILES = ("TAVU_hlas.htm", "ZUBRIKA.INI")


def main():
    binary, sample = os.path.abspath(sys.argv[1]), sys.argv[2]
    failures = check(binary, sample, {})
    shim = os.environ.get("ZUBRIKA_CREATION_SHIM")
    if shim:
        planted = {"LD_PRELOAD": shim, "ZUBRIKA_FAIL_CREATE": "EOPNOTSUPP"}
        failures += ["without unnamed files: " + f for f in check(binary, sample, planted)]
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


def is_temporary(path):
    return path == "." or path.endswith("/.") or "~zubrika-" in path


def check(binary, sample, planted):
    """What was not flushed in time in one run, `planted` added to its environment."""
    failures = []
    with tempfile.TemporaryDirectory() as work:
        shutil.copy(sample, os.path.join(work, "LOG.ALL"))
        for name in FILES:
            with open(os.path.join(work, name), "wb") as f:
                f.write(b"Power:QRO\r\nRuns:1\r\n")
        trace = os.path.join(work, "..", os.path.basename(work) + ".trace")
        # The leak checker of a sanitizer build cannot work under strace.
        environment = dict(os.environ)
        environment["ASAN_OPTIONS"] = environment.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        environment.update(planted)
        subprocess.run(["strace", "-f", "-qq", "-e", "trace=%file,fsync,fdatasync,close",
                        "-o", trace, binary, "LOG.ALL"], cwd=work, input=b"\nN\n",
                       stdout=subprocess.DEVNULL, env=environment, check=True)
        with open(trace) as f:
            lines = f.read().splitlines()
        os.remove(trace)

    open_files = {}  # descriptor of a temporary file -> flushed since it was made
    named_flushed = {}  # a temporary's name -> whether its bytes were flushed
    replaced = []
    for line in lines:
        m = CALL.match(line)
        if not m or int(m.group(3)) < 0:
            continue
        call, args, result = m.group(1), m.group(2), int(m.group(3))
        names = NAMED.findall(args)
        first = args.split(",")[0].strip()
        if call in ("open", "openat") and names and is_temporary(names[0]) and (
                "O_TMPFILE" in args or "O_CREAT" in args):
            open_files[result] = {"flushed": False, "name": names[0] if names[0] != "." else None}
        elif call in ("fsync", "fdatasync") and first.isdigit() and int(first) in open_files:
            open_files[int(first)]["flushed"] = True
        elif call == "linkat" and names:
            fd = int(first) if first.isdigit() else None
            if fd is None and names[0].startswith("/proc/self/fd/"):
                fd = int(names[0].rsplit("/", 1)[1])
            if fd in open_files:
                if not open_files[fd]["flushed"]:
                    failures.append(f"{names[-1]} named before its bytes were flushed")
                named_flushed[names[-1]] = open_files[fd]["flushed"]
        elif call == "close" and first.isdigit() and int(first) in open_files:
            state = open_files.pop(int(first))
            if state["name"]:
                named_flushed[state["name"]] = state["flushed"]
        elif call.startswith("rename") and len(names) >= 2 and "~zubrika-" in names[0]:
            target = names[-1]
            if not named_flushed.get(names[0], False):
                failures.append(f"{target} replaced by a file not flushed")
            replaced.append(os.path.basename(target))
    if sorted(replaced) != sorted(FILES):
        failures.append(f"files replaced: {sorted(replaced)}, expected {sorted(FILES)}")
    return failures


if __name__ == "__main__":
    main()
