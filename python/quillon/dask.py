"""quillon over Dask: the tables of a dask.dataframe fitted on its
partitions, so a dask.distributed cluster of many machines fits a study
of millions of participants. Results equal the in-process ones, in the
input's order.

A table (or participant) whose rows lie in more than one partition cannot
be fitted partition by partition; it is refused with a message naming it,
unless ``shuffle=True``, which first moves every table's rows into one
partition (by the group columns) and puts the results back in the order
of the tables' first rows.
"""

import numpy as np
import pandas as pd

from . import _groups, _study
from ._counts import COUNT_COLUMNS

# The column that carries each row's place in the input through a shuffle.
_ROW = "__quillon_row__"
# More than the lines of one table (two models of each of two analyses).
_MOST_LINES = 8


def _by_list(by):
    return [by] if isinstance(by, str) else list(by)


def _keys(partition, by):
    return partition[by].drop_duplicates()


def _check_apart(frame, by):
    """Raises ValueError naming a group whose rows lie in two partitions."""
    import dask

    keys = dask.compute(*[dask.delayed(_keys)(part, by) for part in frame.to_delayed()])
    seen = {}
    for k, part in enumerate(keys):
        for key in part.itertuples(index=False, name=None):
            if key in seen:
                names = ", ".join(f"{c}={v}" for c, v in zip(by, key))
                raise ValueError(
                    f"the rows of [{names}] lie in partitions {seen[key]} and {k}: every table must lie in one "
                    "partition; sort and repartition by the group columns, or pass shuffle=True"
                )
            seen[key] = k


def _with_rows(frame):
    """The frame with each row's place in the input."""
    lengths = frame.map_partitions(len).compute()
    offsets = np.concatenate([[0], np.cumsum(lengths)[:-1]])

    def number(part, offset):
        part = part.copy()
        part[_ROW] = np.arange(offset, offset + len(part), dtype=np.int64)
        return part

    parts = [frame.get_partition(k).map_partitions(number, int(offsets[k])) for k in range(frame.npartitions)]
    import dask.dataframe as dd

    return dd.concat(parts)


def _fit_partition(part, by, kwargs):
    if _ROW in part.columns:
        # Tables in the order of their first rows in the input, each table's rows in input order.
        part = part.sort_values(_ROW, kind="stable")
        result = _groups.fit_groups(part.drop(columns=_ROW), by, **kwargs)
        first = part.groupby(by, sort=False, dropna=False)[_ROW].transform("min").to_numpy()
        order = _groups.group_order(part, by)[2]
        starts = pd.Series(first[order]).to_numpy()
        code = result.groupby(by, sort=False, dropna=False).ngroup().to_numpy()
        within = result.groupby(by, sort=False, dropna=False).cumcount().to_numpy()
        # A key for every line: its table's first row, then its place among the table's lines.
        result[_ROW] = starts[code] * _MOST_LINES + within if len(code) else np.array([], dtype=np.int64)
        return result
    return _groups.fit_groups(part, by, **kwargs)


def fit_groups(frame, by, counts=COUNT_COLUMNS, model="conditions", way="direct", seed=None, jobs=1, dtype=float,
               errors="raise", shuffle=False):
    """``quillon.fit_groups`` on each partition of the dask DataFrame
    ``frame``; returns a dask DataFrame of the same columns, the tables in
    the input's order. ``jobs``: C++ threads per partition. With
    ``shuffle=False`` (the default) a table whose rows lie in two partitions
    is refused (ValueError naming it) before any fit; with True the rows are
    shuffled by the group columns first and the result sorted back."""
    by = _by_list(by)
    kwargs = dict(counts=counts, model=model, way=way, seed=seed, jobs=jobs, dtype=dtype, errors=errors)
    meta = _groups.fit_groups(frame._meta, by, **kwargs)
    if not shuffle:
        _check_apart(frame, by)
        return frame.map_partitions(_fit_partition, by, kwargs, meta=meta)
    numbered = _with_rows(frame).shuffle(on=by)
    fitted = numbered.map_partitions(_fit_partition, by, kwargs, meta=meta.assign(**{_ROW: np.int64(0)}))
    ordered = fitted.map_partitions(lambda p: p.reset_index(drop=True)).set_index(_ROW, sorted=False)
    return ordered.reset_index(drop=True)


def _compare_partition(part, by, condition, kwargs, name):
    comparison = _study.compare(part, by=by, condition=condition, summary=False, **kwargs)
    return getattr(comparison, name)


def _sample_study(frame, by, condition, counts):
    """One participant of two conditions, each of one row, in the frame's column types."""
    from ._counts import count_columns_of

    sample = frame._meta_nonempty.iloc[:2].copy()
    other = sample[condition].iloc[0]
    sample.loc[sample.index[1], condition] = other + 1 if np.issubdtype(sample[condition].dtype, np.number) else f"{other}_"
    for column in by:
        sample[column] = sample[column].iloc[0]
    sample[count_columns_of(sample, counts)] = [[10, 40, 35, 15], [20, 30, 40, 10]]
    return sample


def compare(frame, by="participant", condition="condition", counts=COUNT_COLUMNS, model="conditions",
            way="direct", seed=None, jobs=1, dtype=float):
    """``quillon.compare`` on each partition of the dask DataFrame
    ``frame``; returns a quillon.Comparison whose frames are dask
    DataFrames, the participants in the input's order. Every participant
    must lie in one partition (ValueError naming one that does not). The
    conditions every participant must have are the first participant's with
    two or more in each partition; the group summary needs every
    participant at once and is left to quillon.compare on the gathered
    results' tables."""
    by = _by_list(by)
    _check_apart(frame[by], by)
    kwargs = dict(counts=counts, model=model, way=way, seed=seed, jobs=jobs, dtype=dtype)
    # The frames' columns and types, from a participant of two made-up conditions.
    empty = _study.compare(_sample_study(frame, by, condition, counts), by=by, condition=condition, summary=False,
                           **kwargs)
    frames = {}
    for name in _study.Comparison.FRAMES:
        frames[name] = frame.map_partitions(_compare_partition, by, condition, kwargs, name, meta=getattr(empty, name))
    return _study.Comparison(frames, None)
