"""quillon.hierarchical against quillon-fit --hierarchical --csv on the same
study: every line the same, every real the command line's (rounded to
double, or exactly with numpy.longdouble)."""

import csv
import io
import os

import numpy as np
import pandas as pd
import pytest

import quillon
from conftest import run_quillon_fit, same_real

STUDY = os.path.join(os.path.dirname(__file__), "..", "cli", "data", "hierarchy-study.csv")
REALS = ["at", "value", "standard_error", "lower", "upper"]
KEYS = ["record", "name", "condition", "quantity"]


def command_line_lines(path, *extra):
    text = run_quillon_fit("--by", "participant", "--hierarchical", "condition", "--quadrature", "1", "--csv",
                           *extra, path)
    return list(csv.DictReader(io.StringIO(text)))


@pytest.mark.parametrize("dtype", [float, np.longdouble])
def test_hierarchical_gives_the_command_lines_numbers(dtype):
    frame = pd.read_csv(STUDY)
    ours = quillon.hierarchical(frame, quadrature=1, dtype=dtype)
    theirs = command_line_lines(STUDY)
    assert list(ours.columns) == KEYS + REALS
    assert len(ours) == len(theirs)
    for k, line in enumerate(theirs):
        row = ours.iloc[k]
        assert [row[key] for key in KEYS] == [line[key] for key in KEYS]
        for key in REALS:
            assert same_real(row[key], line[key], long_double=dtype is np.longdouble), (line, key, row[key])


def test_a_participant_without_a_condition_is_fitted_with_the_tables_it_has(tmp_path):
    frame = pd.read_csv(STUDY)
    unbalanced = frame[~((frame["participant"] == "p2") & (frame["condition"] == "c2"))]
    path = tmp_path / "unbalanced.csv"
    unbalanced.to_csv(path, index=False)
    ours = quillon.hierarchical(unbalanced, quadrature=1)
    theirs = command_line_lines(str(path))
    assert len(ours) == len(theirs)
    p2 = ours[(ours["record"] == "participant") & (ours["name"] == "p2") & (ours["quantity"] == "mu_s")]
    assert list(p2["condition"]) == ["c1"]
    for k, line in enumerate(theirs):
        assert same_real(ours.iloc[k]["value"], line["value"]), line


def test_a_participant_that_cannot_be_used_is_named_and_nothing_fitted():
    frame = pd.read_csv(STUDY)
    frame.loc[frame.index[4], "yes_noise"] = -3
    with pytest.raises(quillon.InputError, match="participant p1"):
        quillon.hierarchical(frame, quadrature=1)
