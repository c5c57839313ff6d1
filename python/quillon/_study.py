"""A study from a long-format DataFrame: each participant's conditions
compared by joint fits in C++ threads, and the group summarised; or the
whole study as one hierarchical model."""

import numpy as np

from . import _quillon
from ._counts import COUNT_COLUMNS, count_columns_of, texts_of
from ._errors import InputError
from ._groups import _by_list, group_order


class Comparison:
    """The comparisons of a study's participants, each a DataFrame whose
    first columns are the participant's ``by`` values:

    ``fits``: per participant, variance model ("equal", "unequal") and joint
    model ("separate", "common_sigma", "common"): neg_log_lik, parameters,
    df, aic, bic, g2, sigma_at_floor, search_failed, account (the joint
    likelihood's class, or "not_reached"), causes, notes. ``estimates``:
    the same per condition: mu_s, sigma_s, d_a, az. ``account``: each
    table's own fit's class. ``differences``: mu_s, d_a and az of each
    condition less the first's, with 95 % profile intervals. ``tests``: the
    likelihood-ratio tests between the nested models. ``failures``: the
    participants without a comparison and why. With ``summary=True``,
    ``summary`` holds the group's ``quantities``, ``pairs``, ``rejections``
    and ``failed`` (as quillon-fit --compare --summary); else None.
    """

    FRAMES = ("fits", "estimates", "account", "differences", "tests", "failures")
    SUMMARY_FRAMES = ("quantities", "pairs", "rejections", "failed")

    def __init__(self, frames, summary):
        for name in self.FRAMES:
            setattr(self, name, frames[name])
        self.summary = summary

    def __repr__(self):
        counts = ", ".join(f"{name}: {len(getattr(self, name))} rows" for name in self.FRAMES)
        return f"<quillon.Comparison ({counts}){' with its summary' if self.summary else ''}>"


class Summary:
    """The group summary: ``quantities``, ``pairs``, ``rejections``, ``failed``."""

    def __init__(self, frames):
        for name in Comparison.SUMMARY_FRAMES:
            setattr(self, name, frames[name])

    def __repr__(self):
        return "<quillon.Summary (" + ", ".join(f"{n}: {len(getattr(self, n))} rows" for n in Comparison.SUMMARY_FRAMES) + ")>"


def _frame(columns, dtype):
    import pandas as pd

    frame = pd.DataFrame({name: values for name, values in columns.items()})
    for name, values in columns.items():
        if isinstance(values, np.ndarray) and values.dtype == np.longdouble:
            frame[name] = values.astype(dtype)
    return frame


def participants_of(frame, by, condition, counts):
    """[(name, [(condition, count texts), ...]), ...] and the participants'
    by values, in the order of their first rows; conditions likewise. ``by``
    is a column or a list of them; a column the frame lacks is a ValueError."""
    by = _by_list(by)
    for name in by + [condition]:
        if name not in frame.columns:
            raise ValueError(f"the frame has no column {name!r}")
    columns = count_columns_of(frame, counts)
    order, starts, first = group_order(frame, by + [condition])
    ordered = frame.iloc[order]
    values = ordered[columns].to_numpy()
    texts = texts_of(values if values.dtype.kind in "iu" else np.asarray(values, dtype=object))
    tables = frame[by + [condition]].iloc[first].reset_index(drop=True)
    participant_codes = tables.groupby(by, sort=False, dropna=False).ngroup().to_numpy()
    participants = []
    for k in range(len(tables)):
        code = participant_codes[k]
        if code == len(participants):
            key = tables.iloc[k][by]
            participants.append((", ".join(str(v) for v in key), []))
        rows = texts[4 * starts[k] : 4 * starts[k + 1]]
        participants[code][1].append((str(tables.iloc[k][condition]), rows))
    keys = tables[by].drop_duplicates().reset_index(drop=True)
    return participants, keys


def _named(frame, keys):
    import pandas as pd

    if "participant" not in frame.columns:
        return pd.concat([keys.iloc[0:0].reset_index(drop=True), frame], axis=1)
    named = keys.iloc[frame["participant"].to_numpy()].reset_index(drop=True)
    return pd.concat([named, frame.drop(columns="participant")], axis=1)


def compare(frame, by="participant", condition="condition", counts=COUNT_COLUMNS, model="conditions",
            way="direct", seed=None, summary=True, jobs=1, dtype=float):
    """Compares the conditions of each participant of a long-format
    DataFrame by joint fits, as ``quillon-fit --compare --by BY CONDITION``.

    ``by``: the column (or columns) naming a participant; ``condition``: the
    column naming its conditions (each a table of rows of counts);
    ``model``: "conditions" (every row its own condition) or "rating" (each
    table one rating experiment); ``way``, ``seed`` as for ``quillon.fit``;
    ``jobs``: participants fitted at once in C++ threads. The first
    participant with two or more conditions sets every participant's
    conditions and their order, as on the command line. Returns a
    Comparison.
    """
    participants, keys = participants_of(frame, by, condition, counts)
    raw = _quillon.compare(participants, model, way, seed, int(jobs), bool(summary))
    frames = {name: _named(_frame(raw[name], dtype), keys) for name in Comparison.FRAMES}
    group = Summary({name: _frame(raw[name], dtype) for name in Comparison.SUMMARY_FRAMES}) if summary else None
    return Comparison(frames, group)


def hierarchical(frame, by="participant", condition="condition", counts=COUNT_COLUMNS, quadrature=15, jobs=1,
                 dtype=float):
    """The whole study of a long-format DataFrame as one hierarchical model,
    as ``quillon-fit --by BY --hierarchical CONDITION``: each table with its
    own criteria, mu_s = beta_c + u and ln sigma_s = gamma_c + v per
    participant, (u, v) normal with SDs tau_mu, tau_sigma and correlation
    rho, fitted by maximum marginal likelihood (adaptive Gauss-Hermite
    quadrature of ``quadrature`` points per random effect; 1 is the Laplace
    approximation). Participants may have any of the conditions.

    Returns the DataFrame of quillon-fit --hierarchical --csv's long-form
    lines (record, name, condition, quantity, at, value, standard_error,
    lower, upper), its reals as ``dtype``. A participant whose tables
    cannot be used raises InputError naming it, and nothing is fitted; a
    study that cannot be fitted raises ValueError, a failed search
    ArithmeticError.
    """
    participants, _ = participants_of(frame, by, condition, counts)
    raw = _quillon.hierarchical(participants, int(quadrature), int(jobs))
    refused = raw["refused"]
    if refused:
        name, message = refused["participant"][0], refused["message"][0]
        raise InputError(f"participant {name}: {message}",
                         {"kind": "group", "message": message, "line": 0, "column": 0})
    return _frame(raw["records"], dtype)
