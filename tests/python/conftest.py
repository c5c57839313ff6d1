"""What the Python package's tests share: quillon-fit on the same inputs,
the shipped examples, random tables of a fixed seed, and the comparison of
a number with the text quillon-fit wrote for it."""

import json
import math
import os
import subprocess

import numpy as np
import pytest

QUILLON_FIT = os.environ.get("QUILLON_FIT", "quillon-fit")
EXAMPLES = os.environ.get("QUILLON_EXAMPLES", os.path.join(os.path.dirname(__file__), "..", "..", "examples"))


def example(name):
    return os.path.join(EXAMPLES, name)


def run_quillon_fit(*arguments, status=0):
    """quillon-fit's standard output for the arguments; its exit status must be `status` (None: any)."""
    done = subprocess.run([QUILLON_FIT, *arguments], capture_output=True, text=True)
    assert status is None or done.returncode == status, done.stderr
    return done.stdout


def json_lines(*arguments, status=0):
    return [json.loads(line, parse_float=str, parse_int=str) for line in run_quillon_fit("--json", *arguments, status=status).splitlines()]


def same_real(value, text, long_double=False):
    """Whether a number of the package is the one quillon-fit wrote (21
    significant digits: the 80-bit real exactly) rounded to double, or
    exactly with long_double. JSON's null and CSV's empty cell stand for a
    value that is not finite (JSON) or not there."""
    if text is None or text == "":
        return not np.isfinite(value)
    if text == "open":
        return np.isinf(value)
    exact = np.longdouble(text)
    if long_double:
        return np.asarray(value).dtype == np.longdouble and value == exact
    return float(value) == float(exact) and np.asarray(value).dtype == np.float64


def assert_same(ours, theirs, where="", long_double=False):
    """Every member of quillon-fit's JSON (numbers as their texts) equals
    the package's to_dict() member of the same name."""
    if isinstance(theirs, dict):
        assert isinstance(ours, dict), where
        for key, value in theirs.items():
            assert key in ours, f"{where}.{key} missing"
            assert_same(ours[key], value, f"{where}.{key}", long_double)
    elif isinstance(theirs, list):
        assert len(ours) == len(theirs), where
        for k, value in enumerate(theirs):
            assert_same(ours[k], value, f"{where}[{k}]", long_double)
    elif theirs is None:
        assert ours is None or (not isinstance(ours, (str, bool)) and not np.isfinite(ours)), where
    elif isinstance(theirs, bool):
        assert bool(ours) == theirs, where
    elif isinstance(theirs, str) and isinstance(ours, str):
        assert ours == theirs, where
    elif isinstance(ours, (bool, np.bool_)):
        raise AssertionError(f"{where}: {ours!r} against {theirs!r}")
    elif isinstance(ours, (int, np.integer)) and not isinstance(ours, bool):
        assert str(ours) == theirs, where
    else:
        assert same_real(ours, theirs, long_double), f"{where}: {ours!r} against {theirs}"


def random_tables(rng, count, rows=(1, 9), trials=(1, 200)):
    """`count` random tables of random rows, with zero cells and rows at 0 or 1 among them."""
    tables = []
    for _ in range(count):
        n = int(rng.integers(rows[0], rows[1] + 1))
        noise = rng.integers(trials[0], trials[1] + 1, size=n)
        signal = rng.integers(trials[0], trials[1] + 1, size=n)
        false_alarms = rng.binomial(noise, rng.uniform(0.0, 0.6, size=n))
        hits = rng.binomial(signal, rng.uniform(0.3, 1.0, size=n))
        tables.append(np.stack([false_alarms, noise - false_alarms, hits, signal - hits], axis=1).astype(np.int64))
    return tables


@pytest.fixture
def rng():
    return np.random.default_rng(20270104)
