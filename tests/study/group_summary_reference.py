#!/usr/bin/env python3
"""Expected values for the group summary's tests, computed once with mpmath
at 40 digits independently of Boost: Student's t tail as the regularised
incomplete beta function, P(|T| >= t) = I_{df/(df+t^2)}(df/2, 1/2), and its
97.5 % quantile as the root of that tail at 0.05. R's qt() and t.test() agree
to the 15 digits of a double. Run: python3 group_summary_reference.py
"""
import mpmath as mp

mp.mp.dps = 40

# The equal-variance separate model's mu_s of the test's four participants,
# in the conditions "low" and "high".
LOW = [mp.mpf("0.8"), mp.mpf("1.1"), mp.mpf("0.6"), mp.mpf("1.0")]
HIGH = [mp.mpf("1.3"), mp.mpf("1.2"), mp.mpf("1.5"), mp.mpf("1.9")]


def two_sided_p(t, df):
    return mp.betainc(df / 2, mp.mpf(1) / 2, 0, df / (df + t * t), regularized=True)


def upper_quantile(df):
    return mp.findroot(lambda t: two_sided_p(t, df) - mp.mpf("0.05"), 3)


def report(name, values):
    n = len(values)
    mean = mp.fsum(values) / n
    sd = mp.sqrt(mp.fsum((v - mean) ** 2 for v in values) / (n - 1))
    se = sd / mp.sqrt(n)
    half = upper_quantile(n - 1) * se
    print(f"{name}: mean {mp.nstr(mean, 25)} sd {mp.nstr(sd, 25)} se {mp.nstr(se, 25)}")
    print(f"  95 % interval {mp.nstr(mean - half, 25)} .. {mp.nstr(mean + half, 25)}")
    print(f"  two-sided p of mean 0: {mp.nstr(two_sided_p(abs(mean) / se, n - 1), 25)}")


print(f"t(0.975, 3) = {mp.nstr(upper_quantile(3), 25)}")
report("low", LOW)
report("high - low", [h - l for h, l in zip(HIGH, LOW)])
