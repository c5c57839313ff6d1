"""The results of one table: both models of each analysis with their
accounts, statistics and intervals, as the core computed them."""

import numpy as np

from . import _quillon

# The columns of a line's numbers, as quillon-fit --csv names them.
NUMBER_COLUMNS = tuple(_quillon.LINE_NUMBER_COLUMNS)
_INDEX = {name: k for k, name in enumerate(NUMBER_COLUMNS)}

# The estimates of a line, in the --csv order; then lambda_1, lambda_2, ...
ESTIMATES = ("mu_s", "sigma_s", "a", "b", "d_a", "az")
_MOST_CRITERIA = sum(1 for name in NUMBER_COLUMNS if name.startswith("lambda_") and name[7:].isdigit())


class ModelResult:
    """One fitted binormal model of one analysis (``analysis``
    "conditions" or "rating", ``model`` "equal" or "unequal").

    Estimates: ``mu_s``, ``sigma_s``, ``lambda_`` (the criteria, a numpy
    array; ±inf for a criterion its zero cells send off), and the ROC's
    indices ``a``, ``b``, ``d_a``, ``az``. The fit: ``neg_log_lik`` (−log L),
    ``evaluations``, ``polished`` (the maximum to rounding), and its account:
    ``kind`` ("interior", "sigma_at_floor", "ridge", "sigma_unbounded",
    "separation") and ``sentences``. Its statistics (NaN where not
    estimable, and all of them where the other fit did not run): ``g2``,
    ``df``, ``p_g2``, ``chi2``, ``p_chi2``, ``aic``, ``parameters``,
    ``statistics_neg_log_lik``; ``se``, ``wald`` and ``profile`` give each
    estimate's standard error, 95 % Wald interval and 95 % profile interval
    (an open end is -inf or +inf) by name ("mu_s", ..., "lambda_1", ...).
    """

    def __init__(self, numbers, analysis, model, kind, sentences, statistics_neg_log_lik, parameters):
        self._numbers = numbers
        self.analysis = analysis
        self.model = model
        self.kind = kind
        self.sentences = list(sentences)
        self.statistics_neg_log_lik = statistics_neg_log_lik
        self.parameters = parameters

    def _get(self, name):
        return self._numbers[_INDEX[name]]

    @property
    def criteria_names(self):
        """"lambda_1", ... for each criterion of the model."""
        return [f"lambda_{i}" for i in range(1, _MOST_CRITERIA + 1) if not np.isnan(self._get(f"lambda_{i}"))]

    @property
    def quantities(self):
        """The names of every estimate of the model: mu_s, sigma_s, a, b, d_a, az, lambda_1, ..."""
        return list(ESTIMATES) + self.criteria_names

    mu_s = property(lambda self: self._get("mu_s"))
    sigma_s = property(lambda self: self._get("sigma_s"))
    a = property(lambda self: self._get("a"))
    b = property(lambda self: self._get("b"))
    d_a = property(lambda self: self._get("d_a"))
    az = property(lambda self: self._get("az"))
    neg_log_lik = property(lambda self: self._get("neg_log_lik"))
    g2 = property(lambda self: self._get("g2"))
    p_g2 = property(lambda self: self._get("p_g2"))
    chi2 = property(lambda self: self._get("chi2"))
    p_chi2 = property(lambda self: self._get("p_chi2"))
    aic = property(lambda self: self._get("aic"))
    polished = property(lambda self: bool(self._get("polished")))
    evaluations = property(lambda self: int(self._get("evaluations")))

    @property
    def df(self):
        value = self._get("df")
        return None if np.isnan(value) else int(value)

    @property
    def lambda_(self):
        return np.array([self._get(name) for name in self.criteria_names], dtype=self._numbers.dtype)

    @property
    def has_statistics(self):
        return self.parameters is not None

    @property
    def se(self):
        return {name: self._get(name + "_se") for name in self.quantities}

    @property
    def wald(self):
        return {name: (self._get(name + "_wald95_lower"), self._get(name + "_wald95_upper")) for name in self.quantities}

    @property
    def profile(self):
        return {
            name: (self._get(name + "_profile95_lower"), self._get(name + "_profile95_upper"))
            for name in self.quantities
        }

    def _interval(self, name):
        """[lower, upper], or None where there is no interval."""
        ends = [self._get(name + "_lower"), self._get(name + "_upper")]
        return None if np.isnan(ends[0]) and np.isnan(ends[1]) else ends

    def to_dict(self):
        """The fit and its statistics in the shape of quillon-fit --json's
        "equal" and "statistics"."equal" members: {"fit": ..., "statistics": ...}."""
        fit = {
            "mu_s": self.mu_s,
            "sigma_s": self.sigma_s,
            "lambda": self.lambda_,
            "neg_log_lik": self.neg_log_lik,
            "evaluations": self.evaluations,
            "polished": self.polished,
            "class": self.kind,
            "sentences": self.sentences,
        }
        if not self.has_statistics:
            return {"fit": fit, "statistics": None}
        names = list(ESTIMATES[:2])
        derived = list(ESTIMATES[2:])
        criteria = self.criteria_names

        def per_estimate(value):
            members = {name: value(name) for name in names}
            members["lambda"] = [value(name) for name in criteria]
            members.update({name: value(name) for name in derived})
            return members

        statistics = {
            "neg_log_lik": self.statistics_neg_log_lik,
            "parameters": self.parameters,
            "g2": self.g2,
            "df": self.df,
            "p_g2": self.p_g2,
            "chi2": self.chi2,
            "p_chi2": self.p_chi2,
            "aic": self.aic,
        }
        statistics.update({name: self._get(name) for name in derived})
        statistics["se"] = per_estimate(lambda n: self._get(n + "_se"))
        statistics["ci95"] = per_estimate(lambda n: self._interval(n + "_wald95"))
        statistics["profile95"] = per_estimate(lambda n: self._interval(n + "_profile95"))
        return {"fit": fit, "statistics": statistics}

    def table_rows(self):
        """One tidy row per quantity: analysis, model, quantity, estimate,
        se, profile_low, profile_high, wald_low, wald_high."""
        return [
            {
                "analysis": self.analysis,
                "model": self.model,
                "quantity": name,
                "estimate": self._get(name),
                "se": self._get(name + "_se"),
                "profile_low": self._get(name + "_profile95_lower"),
                "profile_high": self._get(name + "_profile95_upper"),
                "wald_low": self._get(name + "_wald95_lower"),
                "wald_high": self._get(name + "_wald95_upper"),
            }
            for name in self.quantities
        ]

    def __repr__(self):
        text = f"{self.model} variance: mu_s = {float(self.mu_s):.6g}"
        if self.model == "unequal":
            text += f", sigma_s = {float(self.sigma_s):.6g}"
        text += f", -log L = {float(self.neg_log_lik):.10g} ({self.kind}"
        return text + (")" if self.polished else ", not polished)")


class AnalysisResult:
    """Both models of one analysis: ``equal``, ``unequal`` (ModelResult, or
    None for a fit that did not run), ``lr_test`` (a dict of g2, df, p, or
    None) and the statistics' ``warnings``."""

    def __init__(self, equal, unequal, warnings):
        self.equal = equal
        self.unequal = unequal
        self.warnings = list(warnings)

    @property
    def lr_test(self):
        line = self.equal or self.unequal
        if line is None or np.isnan(line._get("lr_df")):
            return None
        return {"g2": line._get("lr_g2"), "df": int(line._get("lr_df")), "p": line._get("lr_p")}

    def models(self):
        return [m for m in (self.equal, self.unequal) if m is not None]


class FitResult:
    """The results of one table, as ``quillon.fit`` gives them.

    ``equal``, ``unequal``, ``lr_test``, ``warnings``: the conditions
    analysis (every row its own condition); ``rating``: the rating analysis
    (an AnalysisResult) where it was asked for and the table is rating data,
    else None, with ``not_rating_data`` saying why not. ``rows``, ``zf``,
    ``zh`` and ``corrected``: the table's rows, the normal deviates of their
    rates and whether a rate of 0 or 1 was corrected by 1/(2n) for plotting.
    ``sentences``: what the command line writes after the report.
    ``table()`` gives a tidy DataFrame, ``plot(ax)`` the z-ROC, ``to_dict()``
    the shape of quillon-fit --json."""

    def __init__(self, raw, dtype):
        self.dtype = np.dtype(dtype)
        numbers = raw["lines"].astype(self.dtype, copy=False)
        neg_log_lik = raw["statistics_neg_log_lik"].astype(self.dtype, copy=False)
        analyses = {"conditions": {}, "rating": {}}
        for k, (analysis, model) in enumerate(zip(raw["analyses"], raw["models"])):
            analyses[analysis][model] = ModelResult(
                numbers[k], analysis, model, raw["kinds"][k], raw["sentences"][k], neg_log_lik[k], raw["parameters"][k]
            )
        warnings = raw["statistics_warnings"]
        conditions = analyses["conditions"]
        self._conditions = AnalysisResult(conditions.get("equal"), conditions.get("unequal"), warnings.get("conditions", []))
        rating = analyses["rating"]
        self.rating = AnalysisResult(rating["equal"], rating["unequal"], warnings.get("rating", [])) if rating else None
        self.not_rating_data = raw["not_rating_data"]
        self.rows = raw["rows"]
        self.zf = None if raw["zf"] is None else raw["zf"].astype(self.dtype, copy=False)
        self.zh = None if raw["zh"] is None else raw["zh"].astype(self.dtype, copy=False)
        self.corrected = None if raw["corrected"] is None else np.array(raw["corrected"], dtype=bool)
        self.sentences = list(raw["sentences_all"])
        self.failures = list(raw["failures"])

    equal = property(lambda self: self._conditions.equal)
    unequal = property(lambda self: self._conditions.unequal)
    lr_test = property(lambda self: self._conditions.lr_test)
    warnings = property(lambda self: self._conditions.warnings)

    def analyses(self):
        """The analyses that ran, by name."""
        found = {}
        if self._conditions.models():
            found["conditions"] = self._conditions
        if self.rating is not None:
            found["rating"] = self.rating
        return found

    def to_dict(self):
        """The results in the shape of quillon-fit --json's line (and each
        fit's account besides): rows, zf, zh, corrected, equal, unequal,
        statistics, and where the rating analysis was asked for rating and
        not_rating_data."""

        def analysis_dict(analysis):
            fits = {m: (getattr(analysis, m).to_dict() if getattr(analysis, m) else None) for m in ("equal", "unequal")}
            both = all(f is not None and f["statistics"] is not None for f in fits.values())
            statistics = None
            if both:
                statistics = {m: fits[m]["statistics"] for m in fits}
                statistics["lr_test"] = analysis.lr_test
                statistics["warnings"] = analysis.warnings
            return {m: (fits[m]["fit"] if fits[m] else None) for m in fits}, statistics

        fits, statistics = analysis_dict(self._conditions)
        result = {
            "rows": self.rows,
            "zf": self.zf,
            "zh": self.zh,
            "corrected": self.corrected,
            "equal": fits["equal"],
            "unequal": fits["unequal"],
            "statistics": statistics,
        }
        if self.rating is not None:
            rating_fits, rating_statistics = analysis_dict(self.rating)
            result["rating"] = {**rating_fits, "statistics": rating_statistics}
        else:
            result["rating"] = None
        result["not_rating_data"] = self.not_rating_data
        return result

    def table(self):
        """A tidy DataFrame: one row per analysis, model and quantity, with
        columns estimate, se, profile_low, profile_high, wald_low, wald_high."""
        import pandas as pd

        rows = [row for analysis in self.analyses().values() for m in analysis.models() for row in m.table_rows()]
        columns = ["analysis", "model", "quantity", "estimate", "se", "profile_low", "profile_high", "wald_low", "wald_high"]
        return pd.DataFrame(rows, columns=columns)

    def plot(self, ax=None):
        """The z-ROC on matplotlib's axes ``ax`` (new ones where None): the
        rows' points, the line of each model fitted and the chance line.
        Returns the axes."""
        from ._plot import plot_zroc

        return plot_zroc(self, ax)

    def __repr__(self):
        if self.rows is None:
            return "<quillon.FitResult: the table was not read>"
        lines = [f"<quillon.FitResult of {self.rows} row{'s' if self.rows != 1 else ''}"]
        for name, analysis in self.analyses().items():
            lines.append(f"  {name} analysis:")
            lines += [f"    {m!r}" for m in analysis.models()]
            test = analysis.lr_test
            if test is not None:
                lines.append(f"    likelihood-ratio test: G2 = {float(test['g2']):.6g}, df = {test['df']}, p = {float(test['p']):.4g}")
        if self.not_rating_data:
            lines.append(f"  not rating data: {self.not_rating_data}")
        return "\n".join(lines) + ">"
