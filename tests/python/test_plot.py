"""The z-ROC drawn with matplotlib: the rows' points, each model's line
from the core's a and b, and the chance line."""

import matplotlib

matplotlib.use("Agg")

import matplotlib.pyplot as plt
import numpy as np

import quillon
from conftest import example


def test_the_points_and_lines_are_the_results():
    result = quillon.fit(example("eighteen-conditions.csv"))
    figure, ax = plt.subplots()
    assert result.plot(ax) is ax
    lines = {line.get_label(): line for line in ax.get_lines()}
    assert set(lines) == {"chance", "equal variance", "unequal variance", "rows"}
    points = lines["rows"]
    assert np.array_equal(points.get_xdata(), result.zf.astype(float))
    assert np.array_equal(points.get_ydata(), result.zh.astype(float))
    x = lines["unequal variance"].get_xdata()
    assert np.allclose(lines["unequal variance"].get_ydata(), float(result.unequal.a) + float(result.unequal.b) * x,
                       rtol=0, atol=1e-12)
    assert np.array_equal(lines["chance"].get_xdata(), lines["chance"].get_ydata())
    plt.close(figure)


def test_new_axes_where_none_are_given():
    ax = quillon.fit([[10, 40, 35, 15], [20, 80, 60, 40]]).plot()
    assert ax.get_xlabel() == "Z(f)" and ax.get_ylabel() == "Z(h)"
    plt.close(ax.figure)
