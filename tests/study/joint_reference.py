#!/usr/bin/env python3
"""Reference values of study_comparison_test.cpp, computed independently of
the program: the joint models of two yes/no tables maximised with mpmath at
50 digits by Newton's method on central-difference derivatives, and the
profile-likelihood interval ends of a difference found as roots of the
profile deviance, each point a maximum with the difference held.

Model: row i of table k has criterion c_ki; a Noise trial says YES with
probability 1 - Phi(c_ki), a Signal trial with 1 - Phi((c_ki - mu_k)/sigma_k).
The objective is minus the log-likelihood without binomial coefficients."""

import mpmath as mp

mp.mp.dps = 50

TABLES = [
    [(26, 74, 66, 34), (38, 62, 84, 16), (57, 43, 94, 6)],
    [(12, 88, 43, 57), (30, 70, 60, 40), (50, 50, 81, 19)],
]
ROWS = [len(t) for t in TABLES]
BOUND = mp.mpf('3.841458820694124032522736677')  # chi2(1) 95 % quantile (to the digits the test uses)


def table_nll(table, mu, sigma, criteria):
    total = mp.mpf(0)
    for (yn, nn, ys, ns), c in zip(table, criteria):
        pn = mp.ncdf(-c)
        ps = mp.ncdf((mu - c) / sigma)
        total -= yn * mp.log(pn) + nn * mp.log(1 - pn) + ys * mp.log(ps) + ns * mp.log(1 - ps)
    return total


def split(theta, layout):
    """layout(theta) -> list of (mu, sigma, criteria) per table."""
    return layout(theta)


def joint_nll(theta, layout):
    return sum(table_nll(t, *p) for t, p in zip(TABLES, layout(theta)))


def minimise(f, x):
    x = [mp.mpf(v) for v in x]
    n = len(x)
    h = mp.mpf('1e-15')
    for _ in range(200):
        g = [0] * n
        H = mp.matrix(n, n)
        f0 = f(x)
        for i in range(n):
            xp = list(x); xp[i] += h
            xm = list(x); xm[i] -= h
            g[i] = (f(xp) - f(xm)) / (2 * h)
            H[i, i] = (f(xp) - 2 * f0 + f(xm)) / h**2
            for j in range(i):
                a = list(x); a[i] += h; a[j] += h
                b = list(x); b[i] += h; b[j] -= h
                c = list(x); c[i] -= h; c[j] += h
                d = list(x); d[i] -= h; d[j] -= h
                H[i, j] = H[j, i] = (f(a) - f(b) - f(c) + f(d)) / (4 * h * h)
        # Levenberg-Marquardt: the Hessian shifted until the step lowers
        # the objective, so that no step heads for a saddle point.
        shift = mp.mpf(0)
        while True:
            shifted = H + shift * mp.eye(n)
            try:
                step = mp.lu_solve(shifted, mp.matrix(g))
                trial = [x[i] - step[i] for i in range(n)]
                if sum(g[i] * step[i] for i in range(n)) > 0 and f(trial) <= f0:
                    break
            except (ValueError, ZeroDivisionError):
                pass
            shift = max(4 * shift, mp.mpf('1e-3'))
        x = trial
        if max(abs(s) for s in step) < mp.mpf('1e-24'):
            break
    return f(x), x


def criteria_start():
    """Each row's criterion from its false-alarm rate: near the maximum, so Newton's steps need no guard."""
    return [-mp.sqrt(2) * mp.erfinv(2 * mp.mpf(yn) / (yn + nn) - 1) for t in TABLES for (yn, nn, _, _) in t]


def criteria_of(theta, offset):
    out, k = [], offset
    for r in ROWS:
        out.append(theta[k:k + r]); k += r
    return out


def equal_separate(t):
    cs = criteria_of(t, 2)
    return [(t[0], 1, cs[0]), (t[1], 1, cs[1])]


def equal_common(t):
    cs = criteria_of(t, 1)
    return [(t[0], 1, cs[0]), (t[0], 1, cs[1])]


def unequal_separate(t):
    cs = criteria_of(t, 4)
    return [(t[0], t[2], cs[0]), (t[1], t[3], cs[1])]


def unequal_common_sigma(t):
    cs = criteria_of(t, 3)
    return [(t[0], t[2], cs[0]), (t[1], t[2], cs[1])]


def unequal_common(t):
    cs = criteria_of(t, 2)
    return [(t[0], t[1], cs[0]), (t[0], t[1], cs[1])]


def fit(layout, shared):
    return minimise(lambda t: joint_nll(t, layout), shared + criteria_start())


def d_a(mu, sigma):
    return mp.sqrt(2) * mu / mp.sqrt(1 + sigma**2)


def mu_for_d_a(value, sigma):
    return value * mp.sqrt((1 + sigma**2) / 2)


def az(mu, sigma):
    return mp.ncdf(d_a(mu, sigma) / mp.sqrt(2))


def d_a_for_az(value):
    return mp.sqrt(2) * mp.sqrt(2) * mp.erfinv(2 * value - 1)


# The second table's mu_s that holds the difference d of each quantity.
SECOND_MU = {
    'mu_s': lambda mu1, s1, s2, d: mu1 + d,
    'd_a': lambda mu1, s1, s2, d: mu_for_d_a(d_a(mu1, s1) + d, s2),
    'az': lambda mu1, s1, s2, d: mu_for_d_a(d_a_for_az(az(mu1, s1) + d), s2),
}


def difference_end(quantity, unequal, separate_nll, guess):
    """The end near guess of the interval of a quantity's difference (second table less first)."""
    def deviance(d):
        if unequal:
            layout = lambda t: [(t[0], t[1], criteria_of(t, 3)[0]),
                                (SECOND_MU[quantity](t[0], t[1], t[2], d), t[2], criteria_of(t, 3)[1])]
            shared = [mp.mpf(1), mp.mpf(1), mp.mpf(1)]
        else:
            layout = lambda t: [(t[0], 1, criteria_of(t, 1)[0]), (SECOND_MU[quantity](t[0], 1, 1, d), 1,
                                                                  criteria_of(t, 1)[1])]
            shared = [mp.mpf(1)]
        value, _ = fit(layout, shared)
        return 2 * (value - separate_nll) - BOUND
    # The secant method, until the step falls below the inner maxima's own accuracy.
    a, b = mp.mpf(guess), mp.mpf(guess) * (1 + mp.mpf('1e-3'))
    fa, fb = deviance(a), deviance(b)
    while abs(b - a) > mp.mpf('1e-20'):
        a, b = b, b - fb * (b - a) / (fb - fa)
        fa, fb = fb, deviance(b)
    return b


if __name__ == '__main__':
    results = {}
    for name, layout, shared in [
        ('equal separate', equal_separate, [1, 1]),
        ('equal common', equal_common, [1]),
        ('unequal separate', unequal_separate, ['0.96', '0.91', '0.71', '1.1']),
        ('unequal common_sigma', unequal_common_sigma, [1, 1, 1]),
        ('unequal common', unequal_common, [1, 1]),
    ]:
        value, theta = fit(layout, [mp.mpf(v) for v in shared])
        results[name] = value
        print(name, mp.nstr(value, 30), [mp.nstr(v, 25) for v in theta[:len(shared)]])
    for guess in ('-0.66', '-0.033'):
        end = difference_end('mu_s', False, results['equal separate'], guess)
        print('equal mu_s difference end', mp.nstr(end, 25))
    for quantity, guesses in [('mu_s', ('-0.68', '0.46')), ('d_a', ('-0.63', '0.17')), ('az', ('-0.14', '0.04'))]:
        for guess in guesses:
            end = difference_end(quantity, True, results['unequal separate'], guess)
            print('unequal', quantity, 'difference end', mp.nstr(end, 25))
