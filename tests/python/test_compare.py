"""quillon.compare gives quillon-fit --compare --json's joint fits, tests,
differences, accounts and group summary, field by field."""

import numpy as np
import pandas as pd
import pytest

import quillon
from conftest import example, json_lines, same_real


def assert_record(row, record, where):
    for key, text in record.items():
        value = row[key]
        if isinstance(text, list):
            assert value == ", ".join(text), (where, key)
        elif isinstance(text, bool):
            assert bool(value) == text, (where, key)
        elif key in ("n", "df", "parameters", "rejected", "tested"):
            assert str(int(value)) == text, (where, key)
        elif key in ("model", "fit", "from", "to", "condition", "quantity", "note", "participant", "error"):
            assert (value or None) == text, (where, key)
        else:
            assert same_real(value, text), (where, key, value, text)


def records(frame, **where):
    chosen = frame
    for column, value in where.items():
        chosen = chosen[chosen[column] == value]
    return chosen.to_dict("records")


def assert_participant(ours, line):
    name = line["group"]["participant"]
    assert line["error"] is None
    for variant, family in line["compare"].items():
        for fit, model in family.items():
            (row,) = records(ours.fits, participant=name, model=variant, fit=fit)
            assert row["notes"] == "\n".join(model.pop("notes")), name
            estimates = model.pop("estimates")
            assert_record(row, model, (name, variant, fit))
            rows = records(ours.estimates, participant=name, model=variant, fit=fit)
            for row, estimate in zip(rows, estimates, strict=True):
                assert_record(row, estimate, (name, variant, fit))
        classes = records(ours.account, participant=name, model=variant)
        assert [r["class"] for r in classes] == line["account"][variant]
    differences = records(ours.differences, participant=name)
    for row, difference in zip(differences, line["differences"], strict=True):
        assert_record(row, difference, (name, "difference"))
    for row, test in zip(records(ours.tests, participant=name), line["tests"], strict=True):
        assert_record(row, test, (name, "test"))


@pytest.mark.parametrize("name", ["three-participants.csv", "study.csv"])
@pytest.mark.parametrize("model", ["conditions", "rating"])
def test_every_participant_and_the_summary_are_the_command_lines(name, model):
    path = example(name)
    lines = json_lines("--by", "participant", "--compare", "condition", "--fast", "--summary", "--model", model, path,
                       status=None)
    frame = pd.read_csv(path, dtype={"participant": str, "condition": str})
    ours = quillon.compare(frame, by="participant", condition="condition", model=model, jobs=2)
    *participants, summary = lines
    for line in participants:
        if line["error"] is None:
            assert_participant(ours, line)
        else:
            (row,) = records(ours.failures, participant=line["group"]["participant"])
            assert row["message"] == line["error"]["message"]
    summary = summary["summary"]
    for part in ("quantities", "pairs", "rejections", "failed"):
        rows = getattr(ours.summary, part).to_dict("records")
        for row, record in zip(rows, summary[part], strict=True):
            assert_record(row, record, part)


def test_a_participant_without_the_first_ones_conditions_is_refused_with_the_command_lines_message():
    frame = pd.DataFrame({"participant": ["a", "a", "b", "b"], "condition": ["x", "y", "x", "z"],
                          "yes_noise": [10, 20, 30, 5], "no_noise": [40, 30, 20, 45],
                          "yes_signal": [35, 40, 45, 20], "no_signal": [15, 10, 5, 30]})
    ours = quillon.compare(frame, summary=True)
    assert list(ours.failures["participant"]) == ["b"]
    message = ours.failures["message"].iloc[0]
    assert message == ('this participant has the condition "z", which participant "a" has not; '
                       "every participant must have the same conditions")
    assert list(ours.summary.failed["participant"]) == ["b"]


def test_the_numbers_keep_all_their_bits_on_request():
    frame = pd.read_csv(example("three-participants.csv"))
    ours = quillon.compare(frame, dtype=np.longdouble, summary=False)
    assert ours.estimates["mu_s"].to_numpy().dtype == np.longdouble
    assert ours.summary is None
