#!/usr/bin/env python3
"""Times two builds of vorlex-pictures on the same photos, in turns (A B A B),
and prints each one's median wall time, CPU time and peak memory.

    tests/photos/measure_speed.py PHOTOS_FOLDER PROGRAM_A PROGRAM_B [ROUNDS]

The photos come from build/bin/vorlex_bench_photos FOLDER."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def run(program, photos, into):
    shutil.rmtree(into, ignore_errors=True)
    started = time.monotonic()
    child = subprocess.Popen([program, photos, "--into", into], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - started
    err = child.stderr.read().decode(errors="replace")
    child.stderr.close()
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit(f"{program} ended with {code}: {err}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    photos, a, b = sys.argv[1:4]
    rounds = int(sys.argv[4]) if len(sys.argv) == 5 else 5
    figures = {a: [], b: []}
    with tempfile.TemporaryDirectory() as scratch:
        into = os.path.join(scratch, "show")
        for _ in range(rounds):
            for program in (a, b):
                figures[program].append(run(program, photos, into))
    for program in (a, b):
        walls, cpus, peaks = zip(*figures[program])
        print(f"{program}: {statistics.median(walls):.2f} s wall, {statistics.median(cpus):.2f} s CPU, "
              f"{statistics.median(peaks):.0f} MB peak (median of {rounds})")


if __name__ == "__main__":
    main()
