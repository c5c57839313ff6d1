#!/usr/bin/env python3
"""The time of quillon.fit on a six-row table, and of the compiled call
alone, in microseconds per fit; the package's overhead is the first less
the C++ fit's (quillon-bench-api, BM_FitTableOfSixRows, the same table).
Where the fit's own time varies more than the overhead (a loaded machine),
the pieces of the overhead are timed alone: the counts' texts, the result
objects made from the module's dict, and a call that the core refuses at
once (the module's conversions both ways without a fit).

  PYTHONPATH=build/python python3 bench/python/fit_overhead.py
"""
import timeit

import numpy as np

import quillon
from quillon import _quillon

SIX_ROWS = np.array([[49, 11, 63, 5], [38, 24, 60, 2], [47, 23, 90, 9], [25, 15, 54, 6], [45, 27, 70, 6],
                     [30, 40, 66, 12]])
TEXTS = [str(v) for v in SIX_ROWS.ravel()]


def per_call(statement, repeat=5, number=100):
    return min(timeit.repeat(statement, repeat=repeat, number=number)) / number * 1e6


if __name__ == "__main__":
    print(f"quillon.fit(array)            {per_call(lambda: quillon.fit(SIX_ROWS, seed=1)):8.1f} us")
    print(f"quillon.fit(...).unequal.mu_s {per_call(lambda: quillon.fit(SIX_ROWS, seed=1).unequal.mu_s):8.1f} us")
    print(f"_quillon.fit_counts(texts)    {per_call(lambda: _quillon.fit_counts(TEXTS, 'conditions', 'direct', 1)):8.1f} us")
    raw = _quillon.fit_counts(TEXTS, "conditions", "direct", 1)
    refused = ["0"] * 4
    pieces = {
        "counts to texts": lambda: quillon._counts.table_texts(SIX_ROWS),
        "FitResult from the dict": lambda: quillon.FitResult(raw, float),
        "a call refused at once": lambda: _quillon.fit_counts(refused, "conditions", "direct", 1),
    }
    for name, piece in pieces.items():
        print(f"{name:30s}{per_call(piece, number=20000):8.1f} us")
