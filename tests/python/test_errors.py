"""Input the core refuses raises a ValueError with the command line's
message and place; no input from Python crashes the interpreter."""

import io

import numpy as np
import pandas as pd
import pytest

import quillon
from conftest import example, run_quillon_fit

GOOD_ROW = [10, 40, 35, 15]


def their_message(tmp_path, cells):
    """quillon-fit's standard error for a count file of the rows' texts, its file name taken away."""
    path = tmp_path / "counts.csv"
    path.write_text("".join(",".join(map(str, row)) + "\n" for row in cells))
    import subprocess

    from conftest import QUILLON_FIT

    done = subprocess.run([QUILLON_FIT, "--fast", str(path)], capture_output=True, text=True)
    assert done.returncode == 1
    return done.stderr.replace(f"{path}: ", "").replace(f"{path}:", "row ")


@pytest.mark.parametrize(
    "bad,cells",
    [
        ("negative", -3),
        ("nan", float("nan")),
        ("text", "many"),
        ("half", 2.5),
        ("infinite", float("inf")),
    ],
)
def test_a_bad_count_gives_the_command_lines_message_and_place(tmp_path, bad, cells):
    rows = [GOOD_ROW, [20, cells, 60, 40]]
    with pytest.raises(quillon.InputError) as raised:
        quillon.fit(rows)
    error = raised.value
    assert isinstance(error, ValueError)
    assert (error.kind, error.line, error.column) == ("invalid_table", 2, 2)
    text_rows = [GOOD_ROW, [20, quillon._counts.cell_text(cells), 60, 40]]
    assert str(error) + "\n" == their_message(tmp_path, text_rows)


def test_twenty_rows_are_refused_as_on_the_command_line(tmp_path):
    with pytest.raises(ValueError) as raised:
        quillon.fit([GOOD_ROW] * 20)
    assert raised.value.kind == "too_many_rows"
    assert str(raised.value) + "\n" == their_message(tmp_path, [GOOD_ROW] * 20)


@pytest.mark.parametrize(
    "counts",
    [
        [[1, 2, 3]],
        [1, 2, 3, 4],
        [[1, 2, 3, 4], [5, 6]],
        np.zeros((2, 4, 1)),
        "",
        io.StringIO("10,40,35,15\n"),
        pd.DataFrame({"a": [1], "b": [2]}),
    ],
    ids=["three_columns", "flat", "ragged", "three_dimensions", "empty_path", "file_object", "two_columns"],
)
def test_the_wrong_shape_is_a_value_error(counts):
    with pytest.raises(ValueError):
        quillon.fit(counts)


def test_a_closed_file_is_a_value_error():
    handle = open(example("eighteen-conditions.csv"))
    handle.close()
    with pytest.raises(ValueError):
        quillon.fit(handle)


def test_an_unreadable_path_names_itself(tmp_path):
    missing = tmp_path / "none.csv"
    with pytest.raises(quillon.InputError) as raised:
        quillon.fit(missing)
    assert raised.value.kind == "read"
    assert str(raised.value).startswith(f"{missing}: ")


@pytest.mark.parametrize("arguments", [dict(model="all"), dict(way="fast"), dict(seed=-1), dict(seed=1.5), dict(seed=2**64)],
                         ids=["model", "way", "negative_seed", "real_seed", "huge_seed"])
def test_bad_settings_are_value_errors(arguments):
    with pytest.raises(ValueError):
        quillon.fit([GOOD_ROW], **arguments)


def test_a_table_without_a_maximum_is_no_error_and_says_so():
    result = quillon.fit([[0, 50, 50, 0]])
    assert result.sentences
    assert result.unequal.kind != "interior"
