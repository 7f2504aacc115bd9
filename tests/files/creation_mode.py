#!/usr/bin/env python3
"""The temporary file that replaces the page or the settings file is created with the
old file's permission bits, never more open and narrowed afterwards.

    creation_mode.py BINARY SAMPLE_LOG

Runs the program under strace, with a umask that narrows nothing, and reads the mode
of each call that creates a file. With ZUBRIKA_CREATION_SHIM naming the library of
planted failures (planted_failures.cpp) it runs a second time on a file system that
makes no unnamed files, so that the temporary files are named ones."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

CREATION = re.compile(r'open(?:at)?\((?:AT_FDCWD, )?"([^"]*)", [^)]*(?:O_TMPFILE|O_CREAT)[^)]*, (0[0-7]+)\)')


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


def check(binary, sample, planted):
    """What is wrong with the modes of one run, `planted` added to its environment."""
    failures = []
    with tempfile.TemporaryDirectory() as work:
        shutil.copy(sample, os.path.join(work, "LOG.ALL"))
        files = {"TAVU_hlas.htm": 0o600, "ZUBRIKA.INI": 0o640}
        for name, bits in files.items():
            with open(os.path.join(work, name), "wb") as f:
                f.write(b"Power:QRO\r\nRuns:1\r\n")
            os.chmod(os.path.join(work, name), bits)
        trace = os.path.join(work, "..", os.path.basename(work) + ".trace")
        # The leak checker of a sanitizer build cannot work under strace.
        environment = dict(os.environ)
        environment["ASAN_OPTIONS"] = environment.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        environment.update(planted)
        old_umask = os.umask(0)
        try:
            subprocess.run(["strace", "-f", "-qq", "-e", "trace=open,openat", "-o", trace, binary,
                            "LOG.ALL"], cwd=work, input=b"\nN\n", stdout=subprocess.DEVNULL,
                           env=environment, check=True)
        finally:
            os.umask(old_umask)
        with open(trace) as f:
            # The program's own files: unnamed ones in its folder, or its temporary names
            # (a coverage build writes its counters too).
            created = [(m.group(1), int(m.group(2), 8)) for m in CREATION.finditer(f.read())
                       if m.group(1) == "." or "~zubrika-" in m.group(1)]
        os.remove(trace)
        modes = sorted(mode for _, mode in created)
        if modes != sorted(files.values()):
            failures.append(f"files created with the modes {[oct(m) for m in modes]}, "
                            f"expected {[oct(m) for m in sorted(files.values())]}")
        for name, bits in files.items():
            got = os.stat(os.path.join(work, name)).st_mode & 0o7777
            if got != bits:
                failures.append(f"{name} has the bits {oct(got)}, expected {oct(bits)}")
    return failures


if __name__ == "__main__":
    main()
