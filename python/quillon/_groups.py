"""The long-format path: a data frame of rows of counts, grouped into
tables, fitted in C++ threads; one DataFrame with the columns of
quillon-fit --csv."""

import sys

import numpy as np

from . import _quillon
from ._counts import COUNT_COLUMNS, count_columns_of, texts_of
from ._errors import raise_first
from ._table import NUMBER_COLUMNS

# The --csv columns that hold flags or whole numbers rather than reals;
# empty on the line of a table that is no rating data.
_FLAG_COLUMNS = ("polished",)
_WHOLE_COLUMNS = ("evaluations", "df", "lr_df")


def _by_list(by):
    return [by] if isinstance(by, str) else list(by)


class _TextBar:
    """A progress bar on standard error: tables done of all."""

    WIDTH = 40

    def __call__(self, done, total):
        filled = self.WIDTH * done // max(total, 1)
        sys.stderr.write(f"\r[{'#' * filled}{'.' * (self.WIDTH - filled)}] {done}/{total}")
        if done == total:
            sys.stderr.write("\n")
        sys.stderr.flush()


def _progress_of(progress):
    if progress is True:
        return _TextBar()
    if progress in (None, False):
        return None
    return progress


def group_order(frame, by):
    """The rows grouped: (order, starts, first) where frame rows
    order[starts[k]:starts[k+1]] are group k's in frame order, groups in the
    order of their first row, and first[k] is group k's first row."""
    codes = frame.groupby(by, sort=False, dropna=False).ngroup().to_numpy()
    order = np.argsort(codes, kind="stable")
    sizes = np.bincount(codes, minlength=codes.max() + 1 if len(codes) else 0)
    starts = np.zeros(len(sizes) + 1, dtype=np.int64)
    np.cumsum(sizes, out=starts[1:])
    return order, starts, order[starts[:-1]]


def _count_array(frame, columns):
    values = frame[columns].to_numpy()
    if values.dtype.kind in "iu":
        return values.astype(np.int64, copy=False)
    return texts_of(np.asarray(values, dtype=object))


def _place(frame, columns, failure, group_text):
    line, column = failure["line"], failure["column"]
    place = ""
    if 1 <= line <= len(frame):
        place = f"row {frame.index[line - 1]!r}"
        if 1 <= column <= len(frame.columns):
            place += f", column {frame.columns[column - 1]!r}"
    return (place + ": " if place else "") + group_text


def fit_groups(frame, by, counts=COUNT_COLUMNS, model="conditions", way="direct", seed=None, jobs=1, dtype=float,
               progress=None, errors="raise", file=""):
    """Fits each group of a long-format DataFrame as one table.

    ``frame``: one row of counts per row; ``by``: the column (or columns)
    whose values name a table; ``counts``: the four count columns (yes_noise,
    no_noise, yes_signal, no_signal by default, matched in any case). A
    table's rows are taken in frame order; tables come in the order of their
    first row. ``model``, ``way`` and ``seed`` as for ``quillon.fit``;
    ``jobs``: C++ threads fitting at once (the interpreter's lock is
    released). ``progress``: True for a bar on standard error, or a function
    called as progress(done, total).

    Returns one DataFrame with the columns of ``quillon-fit --csv`` (the
    ``by`` columns first, then file, analysis, model, polished, ...; an open
    end of a profile interval is -inf or +inf, an empty cell NaN), one row
    per table and model, plus ``class`` (each fit's account). ``errors``:
    "raise" raises the first table's failure (ValueError, or
    quillon.FitError for a numerical one) naming its row and column;
    "skip" leaves those tables' lines out, as the command line does, and
    lists the failures in ``result.attrs["failures"]``.
    """
    import pandas as pd

    if errors not in ("raise", "skip"):
        raise ValueError(f'errors must be "raise" or "skip", not {errors!r}')
    by = _by_list(by)
    for name in by:
        if name not in frame.columns:
            raise ValueError(f"the frame has no column {name!r}")
    columns = count_columns_of(frame, counts)
    order, starts, first = group_order(frame, by) if len(frame) else (np.array([], np.int64), np.zeros(1, np.int64), np.array([], np.int64))
    ordered = frame.iloc[order]
    lines = (order + 1).astype(np.int64)
    positions = [frame.columns.get_loc(c) + 1 for c in columns]
    raw = _quillon.fit_groups(_count_array(ordered, columns), starts, lines, positions, model, way, seed, int(jobs),
                              np.dtype(dtype) == np.longdouble, _progress_of(progress))
    failures = raw["failures"]
    keys = frame[by].iloc[first].reset_index(drop=True)
    if failures and errors == "raise":
        def place_of(failure):
            group = keys.iloc[failure["table"]]
            label = "[" + ", ".join(f"{c}={group[c]}" for c in by) + "] "
            return _place(frame, columns, failure, label).rstrip()
        raise_first(failures, place_of)
    table = raw["table"]
    result = keys.iloc[table].reset_index(drop=True)
    result["file"] = file
    result["analysis"] = raw["analyses"]
    result["model"] = raw["models"]
    numbers = pd.DataFrame(raw["numbers"], columns=NUMBER_COLUMNS)
    for name in _FLAG_COLUMNS:
        values = numbers[name].to_numpy(dtype=float)
        numbers[name] = pd.array(np.where(np.isnan(values), None, values == 1), dtype="boolean")
    for name in _WHOLE_COLUMNS:
        numbers[name] = numbers[name].astype(float).astype("Int64")
    result = pd.concat([result, numbers], axis=1)
    result["note"] = raw["notes"]
    result["class"] = raw["kinds"]
    if failures:
        failed = pd.DataFrame(failures)
        failed = pd.concat([keys.iloc[failed["table"]].reset_index(drop=True), failed.drop(columns="table")], axis=1)
        result.attrs["failures"] = failed
    return result
