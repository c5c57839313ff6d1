"""quillon.fit gives quillon-fit --json's numbers, every field, rounded to
double (or to the bit with numpy.longdouble), for the shipped tables and
random ones, whichever way its counts come."""

import numpy as np
import pandas as pd
import pytest

import quillon
from conftest import assert_same, example, json_lines, random_tables

EXAMPLES = ["eighteen-conditions.csv", "rating-five-categories.csv"]
# Each way of the fits with the command line's option for it.
WAYS = [("direct", ["--fast"]), ("minimiser", ["--seed", "5"])]


def their_line(path, model, options):
    line = json_lines("--model", model, *options, path)[0]
    assert line.pop("error") is None
    line.pop("file")
    return line


@pytest.mark.parametrize("name", EXAMPLES)
@pytest.mark.parametrize("model", ["conditions", "rating", "both"])
@pytest.mark.parametrize("way,options", WAYS)
def test_every_field_of_a_shipped_table_is_the_command_lines(name, model, way, options):
    path = example(name)
    theirs = their_line(path, model, options)
    seed = 5 if way == "minimiser" else None
    assert_same(quillon.fit(path, model=model, way=way, seed=seed).to_dict(), theirs)
    assert_same(quillon.fit(path, model=model, way=way, seed=seed, dtype=np.longdouble).to_dict(), theirs,
                long_double=True)


def test_random_tables_match_the_command_line_to_the_bit(rng, tmp_path):
    for k, table in enumerate(random_tables(rng, 40, rows=(1, 8))):
        path = tmp_path / f"table{k}.csv"
        path.write_text("".join(",".join(map(str, row)) + "\n" for row in table))
        theirs = their_line(str(path), "both", ["--fast"])
        assert_same(quillon.fit(table, model="both", dtype=np.longdouble).to_dict(), theirs, f"table{k}", True)


def test_an_array_a_frame_and_the_file_give_the_same_result():
    path = example("rating-five-categories.csv")
    counts = np.loadtxt(path, delimiter=",", dtype=np.int64)
    frame = pd.DataFrame(counts, columns=["YES_noise", "no_noise", "yes_signal", "no_signal"])
    from_file = quillon.fit(path).to_dict()
    for counts_as in (counts, counts.tolist(), counts.astype(float), frame, frame[["no_signal", "yes_signal", "no_noise", "YES_noise"]]):
        assert_same(quillon.fit(counts_as).to_dict(), _as_texts(from_file))


def _as_texts(value):
    """A result's numbers as the texts that assert_same compares with."""
    if isinstance(value, dict):
        return {k: _as_texts(v) for k, v in value.items()}
    if isinstance(value, (list, np.ndarray)):
        return [_as_texts(v) for v in value]
    if isinstance(value, (bool, np.bool_)) or value is None or isinstance(value, str):
        return None if value is None else (bool(value) if not isinstance(value, str) else value)
    if isinstance(value, (int, np.integer)):
        return str(value)
    return None if not np.isfinite(value) else repr(float(value))


def test_the_tidy_table_and_the_models_say_the_same():
    result = quillon.fit(example("eighteen-conditions.csv"))
    table = result.table()
    assert list(table.columns) == ["analysis", "model", "quantity", "estimate", "se", "profile_low", "profile_high",
                                   "wald_low", "wald_high"]
    unequal = table[(table.model == "unequal")].set_index("quantity")
    assert len(unequal) == 6 + 18
    assert unequal.loc["mu_s", "estimate"] == result.unequal.mu_s
    assert unequal.loc["lambda_18", "estimate"] == result.unequal.lambda_[17]
    assert (unequal.loc["sigma_s", "wald_low"], unequal.loc["sigma_s", "wald_high"]) == result.unequal.wald["sigma_s"]
    assert unequal.loc["az", "profile_high"] == result.unequal.profile["az"][1]


def test_the_account_and_the_representation_name_each_fit():
    result = quillon.fit([[10, 40, 35, 15], [0, 50, 50, 0]])
    assert result.unequal.kind in {"interior", "sigma_at_floor", "ridge", "sigma_unbounded", "separation"}
    assert all(isinstance(s, str) for s in result.sentences)
    text = repr(result)
    assert "equal variance: mu_s" in text and "unequal variance" in text
    assert "4 rows" not in text and "2 rows" in text


def test_a_table_that_is_no_rating_data_says_why():
    result = quillon.fit([[10, 90, 50, 50], [60, 40, 90, 10], [20, 80, 70, 30]], model="both")
    assert result.rating is None
    assert result.not_rating_data
    assert result.sentences[-1] == result.not_rating_data


def test_the_version_is_the_programs():
    assert quillon.__version__ == quillon._quillon.__version__
    assert quillon.__version__.count(".") >= 1
