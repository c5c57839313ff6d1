#!/usr/bin/env python3
"""A long-format file of many small tables, for timing the long-format
path: quillon-fit --csv --by against quillon.fit_groups and quillon.dask.

  make-groups.py FILE GROUPS [SEED]

Writes GROUPS tables (participant, condition) of six rows of binomial
counts, 100 trials per cell, each table's mu_s drawn from 0.5 to 2 and
sigma_s from 0.8 to 1.5, its six criteria from -0.5 to 1.5 shifted.
"""
import math
import sys

import numpy as np

# The normal upper tail, element by element.
_upper_tail = np.vectorize(lambda z: 0.5 * math.erfc(z / math.sqrt(2.0)))

ROWS = 6
TRIALS = 100
CONDITIONS = 2


def main():
    if not 3 <= len(sys.argv) <= 4:
        sys.exit(__doc__)
    groups = int(sys.argv[2])
    rng = np.random.default_rng(int(sys.argv[3]) if len(sys.argv) > 3 else 27)
    mu = rng.uniform(0.5, 2.0, size=(groups, 1))
    sigma = rng.uniform(0.8, 1.5, size=(groups, 1))
    criteria = np.linspace(-0.5, 1.5, ROWS)[None, :] + rng.uniform(-0.3, 0.3, size=(groups, 1))
    false_alarms = rng.binomial(TRIALS, _upper_tail(criteria))
    hits = rng.binomial(TRIALS, _upper_tail((criteria - mu) / sigma))
    table = np.repeat(np.arange(groups), ROWS)
    with open(sys.argv[1], "w") as out:
        out.write("participant,condition,yes_noise,no_noise,yes_signal,no_signal\n")
        fa, hit = false_alarms.ravel(), hits.ravel()
        lines = [
            f"p{t // CONDITIONS:07d},c{t % CONDITIONS},{f},{TRIALS - f},{h},{TRIALS - h}\n"
            for t, f, h in zip(table.tolist(), fa.tolist(), hit.tolist())
        ]
        out.writelines(lines)


if __name__ == "__main__":
    main()
