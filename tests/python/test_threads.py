"""The fits run with the interpreter's lock released: another Python
thread runs while a fit is under way, and threads fitting at once give the
results of fitting one after the other."""

import sys
import threading

import numpy as np
import pandas as pd
import pytest

import quillon
from conftest import random_tables

# Longer than any wait for the interpreter's lock in these tests: a thread
# that holds it is then never made to give it up.
NEVER = 100.0


@pytest.fixture
def lock_never_handed_over():
    interval = sys.getswitchinterval()
    sys.setswitchinterval(NEVER)
    yield
    sys.setswitchinterval(interval)


def long_format(tables):
    rows = [(k, *row) for k, table in enumerate(tables) for row in table]
    return pd.DataFrame(rows, columns=["g", "yes_noise", "no_noise", "yes_signal", "no_signal"])


def test_another_thread_runs_while_a_fit_is_under_way(rng, lock_never_handed_over):
    # Some seconds of fits. The first table's progress call wakes the main
    # thread; were the lock held through the fits, it would run only after
    # the last table's.
    frame = long_format(random_tables(rng, 100, rows=(12, 18)))
    inside = threading.Event()
    ended = threading.Event()

    def heard(done, total):
        inside.set()
        if done == total:
            ended.set()

    def fit():
        quillon.fit_groups(frame, by="g", progress=heard)

    worker = threading.Thread(target=fit)
    worker.start()
    inside.wait()
    ran_during_the_fit = not ended.is_set()
    worker.join()
    assert ran_during_the_fit


def test_threads_fitting_at_once_give_the_results_of_one_after_the_other(rng):
    frames = [long_format(random_tables(rng, 60)) for _ in range(4)]
    alone = [quillon.fit_groups(f, by="g", model="both", dtype=np.longdouble) for f in frames]
    together = [None] * len(frames)

    def fit(k):
        together[k] = quillon.fit_groups(frames[k], by="g", model="both", dtype=np.longdouble, jobs=2)

    threads = [threading.Thread(target=fit, args=(k,)) for k in range(len(frames))]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    for one, other in zip(alone, together):
        pd.testing.assert_frame_equal(one, other)
