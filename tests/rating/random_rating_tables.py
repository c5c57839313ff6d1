#!/usr/bin/env python3
"""Writes N random rating tables as count files into a folder, for checking
the rating fits by hand against boundary_reference.py: 1 to 8 criteria,
5 to 200 trials of each kind (one table in five up to 2000), mu_s 0-5,
sigma_s 0.2-3, criteria over -2..4, so that empty categories, runaway mu_s
and growing or vanishing sigma_s all turn up. The rows are the cumulated
counts, laxest criterion first; neighbouring criteria may give equal rows.
Usage: random_rating_tables.py FOLDER N SEED"""
import os
import random
import sys
from statistics import NormalDist


def category_counts(rng, trials, criteria, mu, sigma):
    dist = NormalDist(mu, sigma)
    counts = [0] * (len(criteria) + 1)
    for _ in range(trials):
        x = dist.samples(1, seed=rng.random())[0]
        counts[sum(x > c for c in criteria)] += 1
    return counts


def table(rng):
    criteria = sorted(rng.uniform(-2.0, 4.0) for _ in range(rng.randint(1, 8)))
    mu, sigma = rng.uniform(0.0, 5.0), rng.uniform(0.2, 3.0)
    most = 2000 if rng.random() < 0.2 else 200
    noise = category_counts(rng, rng.randint(5, most), criteria, 0.0, 1.0)
    signal = category_counts(rng, rng.randint(5, most), criteria, mu, sigma)
    rows = []
    for i in range(1, len(criteria) + 1):
        yn, ys = sum(noise[i:]), sum(signal[i:])
        rows.append(f"{yn},{sum(noise) - yn},{ys},{sum(signal) - ys}")
    # A rating table has at least two rows.
    if len(rows) == 1:
        rows.append(rows[0])
    return "\r\n".join(rows) + "\r\n"


if __name__ == "__main__":
    folder, count, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    rng = random.Random(seed)
    os.makedirs(folder, exist_ok=True)
    for i in range(count):
        with open(os.path.join(folder, f"rating-{i:04d}.csv"), "w", newline="") as f:
            f.write(table(rng))
