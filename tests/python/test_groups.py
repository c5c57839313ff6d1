"""quillon.fit_groups gives the lines of quillon-fit --csv --by, cell for
cell, on the shipped study and on random long-format tables, in one thread
or many."""

import csv
import io

import numpy as np
import pandas as pd
import pytest

import quillon
from conftest import example, random_tables, run_quillon_fit, same_real

BY = ["participant", "condition"]


def their_lines(path, *options):
    text = run_quillon_fit("--csv", "--fast", "--by", ",".join(BY), *options, path)
    return list(csv.DictReader(io.StringIO(text)))


def assert_lines_equal(ours, theirs, long_double=False):
    assert len(ours) == len(theirs)
    text_columns = BY + ["analysis", "model", "note"]
    columns = {name: ours[name].to_numpy() for name in ours.columns}  # numpy keeps numpy.longdouble
    for k, their in enumerate(theirs):
        for column, text in their.items():
            if column == "file":
                continue
            value = columns[column][k]
            if column in text_columns:
                assert str(value) == text, (k, column)
            elif column == "polished":
                assert ("" if pd.isna(value) else str(bool(value)).lower()) == text, (k, column)
            elif column in ("evaluations", "df", "lr_df"):
                assert ("" if pd.isna(value) else str(int(value))) == text, (k, column)
            else:
                assert same_real(value, text, long_double), (k, column, value, text)


@pytest.mark.parametrize("model", ["conditions", "both"])
def test_the_shipped_study_gives_the_command_lines_lines(model):
    path = example("study.csv")
    frame = pd.read_csv(path, dtype={"participant": str, "condition": str})
    theirs = their_lines(path, "--model", model)
    ours = quillon.fit_groups(frame, by=BY, model=model)
    assert list(ours.columns[: len(BY) + 1]) == BY + ["file"]
    assert_lines_equal(ours, theirs)
    assert_lines_equal(quillon.fit_groups(frame, by=BY, model=model, jobs=4, dtype=np.longdouble), theirs, True)


def write_long_format(path, tables):
    rows = []
    for k, table in enumerate(tables):
        for row in table:
            rows.append({"participant": f"p{k // 3:03d}", "condition": f"c{k % 3}", "yes_noise": row[0],
                         "no_noise": row[1], "yes_signal": row[2], "no_signal": row[3]})
    frame = pd.DataFrame(rows)
    frame.to_csv(path, index=False)
    return frame


def test_random_long_format_tables_give_the_command_lines_lines(rng, tmp_path):
    path = tmp_path / "study.csv"
    frame = write_long_format(path, random_tables(rng, 150, rows=(1, 6)))
    theirs = their_lines(str(path), "--model", "both")
    assert_lines_equal(quillon.fit_groups(frame, by=BY, model="both", jobs=3), theirs)


def test_a_group_whose_rows_are_apart_is_gathered_in_frame_order():
    frame = pd.DataFrame({"g": ["a", "b", "a", "b"], "yes_noise": [10, 20, 30, 5], "no_noise": [40, 30, 20, 45],
                          "yes_signal": [35, 40, 45, 20], "no_signal": [15, 10, 5, 30]})
    lines = quillon.fit_groups(frame, by="g")
    assert list(lines["g"]) == ["a", "a", "b", "b"]
    alone = quillon.fit(frame[frame.g == "b"])
    assert lines[(lines.g == "b") & (lines.model == "unequal")]["mu_s"].iloc[0] == alone.unequal.mu_s


def test_a_bad_group_raises_with_its_row_and_column_or_is_left_out():
    frame = pd.DataFrame({"g": ["a", "a", "b"], "yes_noise": [10, 20, 30], "no_noise": [40, -1, 20],
                          "yes_signal": [35, 40, 45], "no_signal": [15, 10, 5]}, index=[100, 101, 102])
    with pytest.raises(ValueError) as raised:
        quillon.fit_groups(frame, by="g")
    assert "row 101, column 'no_noise': [g=a]" in str(raised.value)
    assert raised.value.line == 2 and raised.value.column == 3
    lines = quillon.fit_groups(frame, by="g", errors="skip")
    assert set(lines["g"]) == {"b"}
    failures = lines.attrs["failures"]
    assert list(failures["g"]) == ["a"] and list(failures["kind"]) == ["invalid_table"]


def test_the_progress_function_hears_of_every_table():
    frame = pd.DataFrame({"g": range(30), "yes_noise": 10, "no_noise": 40, "yes_signal": 35, "no_signal": 15})
    heard = []
    quillon.fit_groups(frame, by="g", jobs=2, progress=lambda done, total: heard.append((done, total)))
    assert heard[-1] == (30, 30)
    assert [d for d, _ in heard] == sorted(d for d, _ in heard)


def test_an_empty_frame_gives_the_columns_without_lines():
    frame = pd.DataFrame({"g": [], "yes_noise": [], "no_noise": [], "yes_signal": [], "no_signal": []})
    lines = quillon.fit_groups(frame, by="g")
    assert len(lines) == 0
    assert "mu_s_profile95_upper" in lines.columns
