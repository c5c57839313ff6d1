#!/usr/bin/env python3
"""quillon.dask.fit_groups on a LocalCluster of 1, 2 and 4 worker
processes (one thread each) on a long-format file (make-groups.py): the
wall time, the speed-up over one worker, the workers' peak memory, and
whether every run's lines are identical (a hash of the computed frame).

  PYTHONPATH=build/python python3 bench/python/dask_workers.py FILE [PARTITIONS]
"""
import sys
import time

import dask.dataframe as dd
import pandas as pd
from distributed import Client, LocalCluster

import quillon.dask

BY = ["participant", "condition"]


def peak_memory(client):
    """The largest resident memory of any worker, in MiB, read from /proc by each."""

    def own_peak():
        with open("/proc/self/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024
        return 0.0

    return max(client.run(own_peak).values())


def main():
    path = sys.argv[1]
    partitions = int(sys.argv[2]) if len(sys.argv) > 2 else 16
    # Tables stand together in the file; partitions cut between them.
    frame = pd.read_csv(path, dtype={"participant": str, "condition": str})
    study = dd.from_pandas(frame, npartitions=partitions)
    study = study.repartition(divisions=[d - d % 6 for d in study.divisions[:-1]] + [study.divisions[-1]])
    first = None
    for workers in (1, 2, 4):
        with LocalCluster(n_workers=workers, threads_per_worker=1, dashboard_address=None) as cluster, \
                Client(cluster) as client:
            start = time.perf_counter()
            lines = quillon.dask.fit_groups(study, by=BY).compute()
            elapsed = time.perf_counter() - start
            digest = pd.util.hash_pandas_object(lines.reset_index(drop=True)).sum()
            first = first or (elapsed, digest)
            print(f"{workers} worker(s): {elapsed:8.2f} s, speed-up {first[0] / elapsed:5.2f}, "
                  f"peak worker memory {peak_memory(client):7.1f} MiB, identical: {digest == first[1]}")


if __name__ == "__main__":
    main()
