#!/usr/bin/env python3
"""Expected values for the statistics tests, computed once with mpmath at 40
digits by a method independent of the library: the exact normal distribution
(mpmath.ncdf), the maximum found by Newton's method on numerical derivatives
(mpmath.diff) in the natural parameters (mu_s, sigma_s, lambda_1..N), the
covariance as the inverse of that numerical Hessian, the derived indices'
gradients by numerical differentiation, and chi-square tails from the
regularised incomplete gamma function. Run: python3 reference_values.py
"""
import mpmath as mp

mp.mp.dps = 40


def objective(rows, equal):
    """Minus the log-likelihood without binomial coefficients, over
    theta = (mu, lambda...) or (mu, sigma, lambda...)."""
    def f(*theta):
        mu = theta[0]
        sigma = mp.mpf(1) if equal else theta[1]
        lambdas = theta[1:] if equal else theta[2:]
        total = mp.mpf(0)
        for (yes_n, no_n, yes_s, no_s), lam in zip(rows, lambdas):
            z = (lam - mu) / sigma
            for n, p in ((no_n, mp.ncdf(lam)), (yes_n, 1 - mp.ncdf(lam)),
                         (no_s, mp.ncdf(z)), (yes_s, 1 - mp.ncdf(z))):
                if n > 0:
                    total -= n * mp.log(p)
        return total
    return f


def gradient(f, theta):
    k = len(theta)
    return mp.matrix([mp.diff(f, theta, tuple(1 if i == j else 0 for i in range(k))) for j in range(k)])


def hessian(f, theta):
    k = len(theta)
    h = mp.matrix(k, k)
    for a in range(k):
        for b in range(a, k):
            order = [0] * k
            order[a] += 1
            order[b] += 1
            h[a, b] = h[b, a] = mp.diff(f, theta, tuple(order))
    return h


def maximise(f, theta):
    theta = [mp.mpf(t) for t in theta]
    for _ in range(60):
        g = gradient(f, theta)
        if mp.norm(g) < mp.mpf(10) ** -30:
            break
        step = mp.lu_solve(hessian(f, theta), g)
        fraction = mp.mpf(1)
        while f(*[t - fraction * s for t, s in zip(theta, step)]) > f(*theta):
            fraction /= 2
        theta = [t - fraction * s for t, s in zip(theta, step)]
    return theta


def upper_tail(x, df):
    return mp.gammainc(mp.mpf(df) / 2, x / 2, mp.inf, regularized=True)


def derived(mu, sigma):
    d_a = mp.sqrt(2) * mu / mp.sqrt(1 + sigma ** 2)
    return {'a': mu / sigma, 'b': 1 / sigma, 'd_a': d_a, 'az': mp.ncdf(d_a / mp.sqrt(2))}


def report(name, rows, equal, start):
    f = objective(rows, equal)
    theta = maximise(f, start)
    cov = hessian(f, theta) ** -1
    k = len(theta)
    df = 2 * len(rows) - k
    g2 = mp.mpf(0)
    chi2 = mp.mpf(0)
    sigma = mp.mpf(1) if equal else theta[1]
    lambdas = theta[1:] if equal else theta[2:]
    for (yes_n, no_n, yes_s, no_s), lam in zip(rows, lambdas):
        z = (lam - theta[0]) / sigma
        for counts, p_no in (((no_n, yes_n), mp.ncdf(lam)), ((no_s, yes_s), mp.ncdf(z))):
            total = sum(counts)
            for n, p in zip(counts, (p_no, 1 - p_no)):
                e = total * p
                if n > 0:
                    g2 += 2 * n * mp.log(n / e)
                chi2 += (n - e) ** 2 / e
    print(f'== {name} ({"equal" if equal else "unequal"} variance)')
    print('  estimate', [mp.nstr(t, 22) for t in theta])
    print('  neg_log_lik', mp.nstr(f(*theta), 22), ' aic', mp.nstr(2 * f(*theta) + 2 * k, 22))
    print('  df', df, ' g2', mp.nstr(g2, 22), ' chi2', mp.nstr(chi2, 22))
    if df > 0:
        print('  p_g2', mp.nstr(upper_tail(g2, df), 22), ' p_chi2', mp.nstr(upper_tail(chi2, df), 22))
    print('  se', [mp.nstr(mp.sqrt(cov[j, j]), 22) for j in range(k)])
    # The derived indices as functions of the whole vector, differentiated
    # numerically: se² = ∇gᵀ·cov·∇g.
    for key in ('a', 'b', 'd_a', 'az'):
        if equal and key == 'b':
            continue
        def g(*t, key=key):
            return derived(t[0], mp.mpf(1) if equal else t[1])[key]
        grad = gradient(g, theta)
        se = mp.sqrt((grad.T * cov * grad)[0, 0])
        print(f'  {key}', mp.nstr(g(*theta), 22), ' se', mp.nstr(se, 22))
    return f(*theta)


def closed_form_one_row():
    # One row (20, 80, 60, 40), equal variance: the model fits both rates
    # exactly, Φ(lambda) = 0.8 and Φ(lambda - mu) = 0.4, so lambda = Φ⁻¹(0.8),
    # mu = Φ⁻¹(0.8) - Φ⁻¹(0.4) = Zh - Zf; the information of a binomial
    # probit at its exact fit gives var(Φ⁻¹(p̂)) = p(1-p) / (n·φ(Φ⁻¹(p))²),
    # and mu = lambda - (lambda - mu) is a difference of independent ones.
    q = lambda p: mp.sqrt(2) * mp.erfinv(2 * p - 1)
    lam = q(mp.mpf('0.8'))
    zn = q(mp.mpf('0.4'))
    var_l = mp.mpf('0.8') * mp.mpf('0.2') / (100 * mp.npdf(lam) ** 2)
    var_z = mp.mpf('0.4') * mp.mpf('0.6') / (100 * mp.npdf(zn) ** 2)
    mu = lam - zn
    print('== closed form, one row (20, 80, 60, 40), equal variance')
    print('  mu', mp.nstr(mu, 22), ' lambda', mp.nstr(lam, 22))
    print('  se mu', mp.nstr(mp.sqrt(var_l + var_z), 22), ' se lambda', mp.nstr(mp.sqrt(var_l), 22))
    print('  az', mp.nstr(mp.ncdf(mu / mp.sqrt(2)), 22),
          ' se az', mp.nstr(mp.npdf(mu / mp.sqrt(2)) / mp.sqrt(2) * mp.sqrt(var_l + var_z), 22))
    nll = -(80 * mp.log(mp.mpf('0.8')) + 20 * mp.log(mp.mpf('0.2')) + 40 * mp.log(mp.mpf('0.4')) + 60 * mp.log(mp.mpf('0.6')))
    print('  neg_log_lik', mp.nstr(nll, 22))


SYMMETRIC = [(10, 90, 40, 60), (30, 70, 70, 30), (60, 40, 90, 10)]
WIDE_SIGNAL = [(138, 62, 179, 21), (62, 138, 155, 45), (13, 187, 120, 80)]
ZERO_CELLS = [(10, 90, 40, 60), (30, 70, 70, 30), (0, 100, 0, 100)]

if __name__ == '__main__':
    closed_form_one_row()
    report('one row', [(20, 80, 60, 40)], True, [1.1, 0.8])
    e = report('symmetric', SYMMETRIC, True, [1, 1.3, 0.5, -0.25])
    u = report('symmetric', SYMMETRIC, False, [1, 1, 1.3, 0.5, -0.25])
    print('  lr g2', mp.nstr(2 * (e - u), 22))
    e = report('wide signal', WIDE_SIGNAL, True, [1, -0.5, 0.5, 1.5])
    u = report('wide signal', WIDE_SIGNAL, False, [2, 2, -0.5, 0.5, 1.5])
    print('  lr g2', mp.nstr(2 * (e - u), 22), ' p', mp.nstr(upper_tail(2 * (e - u), 1), 22))
    # Row 3 has no YES answers: its criterion runs off to +infinity, where its
    # terms vanish; the other parameters are those of the first two rows alone.
    report('zero cells, first two rows', ZERO_CELLS[:2], True, [1, 1.3, 0.5])
