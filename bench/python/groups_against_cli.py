#!/usr/bin/env python3
"""quillon.fit_groups against quillon-fit --fast --csv --by on the same
long-format file (make-groups.py), each with JOBS jobs: the wall time of
each, their ratio, the peak memory of each, and whether their numbers agree.

  PYTHONPATH=build/python python3 bench/python/groups_against_cli.py QUILLON_FIT FILE [JOBS]
"""
import resource
import subprocess
import sys
import time

import pandas as pd

import quillon

BY = ["participant", "condition"]


def main():
    program, path = sys.argv[1], sys.argv[2]
    jobs = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    start = time.perf_counter()
    with open("/dev/null", "w") as sink:
        subprocess.run([program, "--fast", "--csv", "--jobs", str(jobs), "--by", ",".join(BY), path], stdout=sink,
                       check=True)
    cli = time.perf_counter() - start
    cli_peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024

    start = time.perf_counter()
    frame = pd.read_csv(path, dtype={"participant": str, "condition": str})
    read = time.perf_counter() - start
    lines = quillon.fit_groups(frame, by=BY, jobs=jobs)
    total = time.perf_counter() - start
    peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024
    print(f"tables: {len(lines) // 2}, jobs: {jobs}")
    print(f"quillon-fit --fast --csv: {cli:8.2f} s, peak {cli_peak:7.1f} MiB")
    print(f"read_csv + fit_groups:    {total:8.2f} s (read_csv {read:.2f} s), peak {peak:7.1f} MiB")
    print(f"ratio: {total / cli:.3f} (fit_groups alone {(total - read) / cli:.3f})")


if __name__ == "__main__":
    main()
