"""quillon.dask on a LocalCluster of two worker processes gives the
in-process results in the input's order, refuses a table that spans
partitions, and with shuffle=True fits it whole."""

import dask.dataframe as dd
import numpy as np
import pandas as pd
import pytest
from distributed import Client, LocalCluster

import quillon
import quillon.dask
from conftest import example, random_tables


@pytest.fixture(scope="module")
def client():
    cluster = LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None)
    with Client(cluster) as connected:
        yield connected
    cluster.close()


def study(rng, tables):
    rows = [(f"p{k // 2:04d}", f"c{k % 2}", *row) for k, table in enumerate(random_tables(rng, tables)) for row in table]
    return pd.DataFrame(rows, columns=["participant", "condition", "yes_noise", "no_noise", "yes_signal", "no_signal"])


def partitions_between_participants(frame, parts):
    """Partitions that end where a participant ends."""
    starts = frame.index[frame["participant"] != frame["participant"].shift()].to_numpy()
    cuts = [starts[len(starts) * k // parts] for k in range(parts)] + [len(frame)]
    return dd.from_pandas(frame, npartitions=1).repartition(divisions=sorted(set(cuts[:-1])) + [len(frame) - 1])


def test_fit_groups_on_two_workers_gives_the_in_process_lines(client, rng):
    frame = study(rng, 120)
    distributed = partitions_between_participants(frame, 4)
    assert distributed.npartitions == 4
    ours = quillon.dask.fit_groups(distributed, by=["participant", "condition"], model="both").compute()
    alone = quillon.fit_groups(frame, by=["participant", "condition"], model="both")
    pd.testing.assert_frame_equal(ours.reset_index(drop=True), alone)


def test_a_table_across_partitions_is_refused_or_shuffled_whole(client, rng):
    frame = study(rng, 40)
    cut = int(np.flatnonzero((frame["participant"] == frame["participant"].iloc[len(frame) // 2]).to_numpy())[1])
    across = dd.from_pandas(frame, npartitions=1).repartition(divisions=[0, cut, len(frame) - 1])
    with pytest.raises(ValueError, match="lie in partitions 0 and 1"):
        quillon.dask.fit_groups(across, by=["participant", "condition"])
    shuffled = quillon.dask.fit_groups(across, by=["participant", "condition"], shuffle=True).compute()
    alone = quillon.fit_groups(frame, by=["participant", "condition"])
    pd.testing.assert_frame_equal(shuffled.reset_index(drop=True), alone)


def test_compare_on_two_workers_gives_the_in_process_comparisons(client):
    frame = pd.read_csv(example("three-participants.csv"))
    distributed = partitions_between_participants(frame, 2)
    ours = quillon.dask.compare(distributed)
    alone = quillon.compare(frame, summary=False)
    for name in quillon.Comparison.FRAMES:
        computed = getattr(ours, name).compute().reset_index(drop=True)
        pd.testing.assert_frame_equal(computed, getattr(alone, name), check_dtype=False)
