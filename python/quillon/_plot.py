"""The z-ROC of a fitted table drawn with matplotlib: the rows' points in
normal-deviate coordinates, each model's line and the chance line."""

import numpy as np

# How far the drawn lines reach on either side of the points, in deviates.
_MARGIN = 0.5


def plot_zroc(result, ax=None):
    import matplotlib.pyplot as plt

    if ax is None:
        _, ax = plt.subplots()
    if result.zf is None:
        return ax
    zf = np.asarray(result.zf, dtype=float)
    zh = np.asarray(result.zh, dtype=float)
    shown = np.isfinite(zf) & np.isfinite(zh)
    low = min(zf[shown].min(initial=-1.0), zh[shown].min(initial=-1.0)) - _MARGIN
    high = max(zf[shown].max(initial=1.0), zh[shown].max(initial=1.0)) + _MARGIN
    ends = np.array([low, high])
    ax.plot(ends, ends, color="0.6", linestyle=":", label="chance")
    # Each line as the core gives it: Z(h) = a + b Z(f).
    for model, style in ((result.equal, "--"), (result.unequal, "-")):
        if model is not None and np.isfinite(float(model.a)) and np.isfinite(float(model.b)):
            ax.plot(ends, float(model.a) + float(model.b) * ends, linestyle=style, label=f"{model.model} variance")
    ax.plot(zf[shown], zh[shown], "o", color="black", label="rows")
    ax.set_xlabel("Z(f)")
    ax.set_ylabel("Z(h)")
    ax.set_aspect("equal", adjustable="datalim")
    ax.legend(loc="lower right")
    return ax
