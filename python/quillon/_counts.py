"""Counts from Python as the core reads them: the text of each cell, so
that every refusal is the core's own, with its message and place."""

import math
import numbers
import os

import numpy as np

# The long-format count columns, as quillon-fit --by reads them.
COUNT_COLUMNS = ("yes_noise", "no_noise", "yes_signal", "no_signal")


def cell_text(value):
    """A count as text: integers (and reals that are whole) in decimal
    digits; anything else as written, for the core to refuse."""
    if isinstance(value, str):
        return value
    if isinstance(value, (bool, np.bool_)):
        return str(value)
    if isinstance(value, numbers.Integral):
        return str(int(value))
    if isinstance(value, numbers.Real):
        real = float(value)
        if math.isfinite(real) and real.is_integer():
            return str(int(real))
        return repr(real)
    return str(value)


def texts_of(array):
    """The cells of an (n, 4) array row after row, as texts."""
    if array.dtype.kind in "iu":
        return [str(v) for v in array.ravel().tolist()]
    return [cell_text(v) for v in array.ravel().tolist()]


def is_path(counts):
    return isinstance(counts, (str, os.PathLike))


def count_columns_of(frame, counts=COUNT_COLUMNS):
    """The frame's four count columns: those named (in any case, as the
    command line matches headings), or a frame of exactly four columns."""
    folded = {str(c).strip().lower(): c for c in frame.columns}
    found = [folded.get(str(name).strip().lower()) for name in counts]
    if all(c is not None for c in found):
        return found
    if counts == COUNT_COLUMNS and len(frame.columns) == 4:
        return list(frame.columns)
    missing = [name for name, c in zip(counts, found) if c is None]
    raise ValueError(f"the frame has no count column {missing[0]!r}")


def table_texts(counts):
    """The texts of a table's counts (an (n, 4) array-like or a pandas
    DataFrame with the four count columns), row after row."""
    import pandas as pd

    if isinstance(counts, pd.DataFrame):
        counts = counts[count_columns_of(counts)].to_numpy()
    try:
        array = np.asarray(counts)
    except Exception as error:  # ragged rows and the like
        raise ValueError(f"counts must be an (n, 4) array of counts: {error}") from None
    if array.dtype == object or array.dtype.kind in "US":
        array = np.asarray(counts, dtype=object)
    if array.ndim != 2 or array.shape[1] != 4:
        raise ValueError(f"counts must be an (n, 4) array of counts, not of shape {array.shape}")
    return texts_of(array)
