#!/usr/bin/env python3
"""Tables for the many-tables benchmark.

  make_tables.py files FOLDER N SEED   N count files of realistic tables: 1-18 rows,
                                       5-2000 trials per group, a third of them with zero cells
  make_tables.py long FILE N SEED      one long-format file of N tables of 1-6 rows,
                                       grouped by participant and condition
"""
import os
import random
import sys
from statistics import NormalDist


def rows_of(rng, most_rows):
    mu, sigma = rng.uniform(0, 3), rng.uniform(0.5, 2.5)
    big = rng.random() < 0.2
    rows = []
    for _ in range(rng.randint(1, most_rows)):
        criterion = rng.uniform(-1.5, 2.5)
        noise = rng.randint(5, 2000 if big else 120)
        signal = rng.randint(5, 2000 if big else 120)
        false_alarm = 1 - NormalDist().cdf(criterion)
        hit = 1 - NormalDist(mu, sigma).cdf(criterion)
        yes_noise = sum(rng.random() < false_alarm for _ in range(noise))
        yes_signal = sum(rng.random() < hit for _ in range(signal))
        rows.append((yes_noise, noise - yes_noise, yes_signal, signal - yes_signal))
    return rows


def main():
    kind, target, count, seed = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    rng = random.Random(seed)
    if kind == "files":
        os.makedirs(target, exist_ok=True)
        for i in range(count):
            # Drawn again until the table is of its kind: every third with zero cells.
            wants_zero = i % 3 == 0
            rows = rows_of(rng, 18)
            while any(0 in row for row in rows) != wants_zero:
                rows = rows_of(rng, 18)
            with open(os.path.join(target, f"table-{i:04d}.csv"), "w", newline="") as out:
                out.write("".join("%d,%d,%d,%d\r\n" % row for row in rows))
        return
    with open(target, "w", newline="") as out:
        out.write("participant,condition,yes_noise,no_noise,yes_signal,no_signal\n")
        for i in range(count):
            for row in rows_of(rng, 6):
                out.write("p%d,c%d,%d,%d,%d,%d\n" % ((i // 4, i % 4) + row))


if __name__ == "__main__":
    main()
