"""quillon: maximum-likelihood ROC fits of yes/no and rating experiments
(equal- and unequal-variance binormal models), from Python.

The same core as the desktop program and quillon-fit, called through one
entry, so every number equals quillon-fit --json's (rounded to double, or
all 64 bits of the significand with dtype=numpy.longdouble).

    import quillon
    result = quillon.fit([[49, 11, 63, 5], [38, 24, 60, 2]])
    result.unequal.mu_s, result.table(), result.plot()

``fit`` fits one table, ``fit_groups`` the tables of a long-format
DataFrame, ``compare`` a study's participants, ``hierarchical`` the study as
one model; ``quillon.dask`` spreads ``fit_groups`` and ``compare`` over a Dask
cluster.
"""

import os

import numpy as np

from . import _quillon
from ._counts import COUNT_COLUMNS, is_path, table_texts
from ._errors import FitError, InputError, raise_first
from ._groups import fit_groups
from ._study import Comparison, Summary, compare, hierarchical
from ._table import NUMBER_COLUMNS, AnalysisResult, FitResult, ModelResult

__version__ = _quillon.__version__

__all__ = [
    "AnalysisResult",
    "COUNT_COLUMNS",
    "Comparison",
    "FitError",
    "FitResult",
    "InputError",
    "ModelResult",
    "NUMBER_COLUMNS",
    "Summary",
    "compare",
    "fit",
    "fit_groups",
    "hierarchical",
]


def _check_seed(seed):
    if seed is None:
        return None
    if isinstance(seed, (bool, np.bool_)) or not isinstance(seed, (int, np.integer)) or not 0 <= seed < 2**64:
        raise ValueError(f"seed must be a whole number from 0 to 2**64 - 1, or None, not {seed!r}")
    return int(seed)


def fit(counts, model="conditions", way="direct", seed=None, dtype=float):
    """Fits one table of counts.

    ``counts``: an (n, 4) array-like of counts (yes_noise, no_noise,
    yes_signal, no_signal per row), a pandas DataFrame with those four
    columns, or the path of a count file. ``model``: "conditions" (every row
    its own condition), "rating" (the rows as the criteria of one rating
    experiment) or "both". ``way``: "direct" (the trust-region search and the
    polish, quillon-fit's default) or "minimiser" (the derivative-free
    minimiser first, quillon-fit --minimiser, seeded by ``seed``; None: the
    clock). ``dtype``: float
    (numbers rounded to double) or numpy.longdouble (all 64 bits).

    Returns a FitResult. Raises InputError (a ValueError) for counts the
    core refuses, with its message and place, and FitError where a
    numerical failure ended a fit.
    """
    seed = _check_seed(seed)
    if is_path(counts):
        path = os.fspath(counts)
        raw = _quillon.fit_file(path, model, way, seed)
        place = lambda f: path + (f":{f['line']}" if f["line"] > 0 else "")
    else:
        raw = _quillon.fit_counts(table_texts(counts), model, way, seed)
        place = lambda f: f"row {f['line']}" if f["line"] > 0 else ""
    result = FitResult(raw, dtype)
    raise_first(raw["failures"], place, result)
    return result
