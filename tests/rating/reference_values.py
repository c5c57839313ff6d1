#!/usr/bin/env python3
"""Expected values for the rating tests, computed once with mpmath at 40
digits by a method independent of the library: the exact normal distribution
(mpmath.ncdf), the multinomial likelihood written out over the categories
directly, the maximum found by Newton's method on numerical derivatives
(mpmath.diff) in the natural parameters (mu_s, sigma_s, criteria in rising
order), the covariance as the inverse of that numerical Hessian, and Az's
standard error by the delta method with numerical gradients.
Run: python3 reference_values.py
"""
import mpmath as mp

mp.mp.dps = 40


def categories(noise, signal, theta, equal):
    """Per kind of trial, (count, probability) of every category, lowest
    first, at theta = (mu, c...) or (mu, sigma, c...)."""
    mu = theta[0]
    sigma = mp.mpf(1) if equal else theta[1]
    criteria = theta[1:] if equal else theta[2:]
    groups = []
    for counts, m, s in ((noise, 0, 1), (signal, mu, sigma)):
        cdf = [mp.mpf(0)] + [mp.ncdf((c - m) / s) for c in criteria] + [mp.mpf(1)]
        groups.append([(n, cdf[j + 1] - cdf[j]) for j, n in enumerate(counts)])
    return groups


def objective(noise, signal, equal):
    """Minus the log-likelihood without the multinomial coefficients."""
    def f(*theta):
        return -sum(n * mp.log(p) for group in categories(noise, signal, theta, equal) for n, p in group if n > 0)
    return f


def derivatives(f, theta):
    k = len(theta)
    g = mp.matrix([mp.diff(f, theta, tuple(1 if i == j else 0 for i in range(k))) for j in range(k)])
    h = mp.matrix(k, k)
    for a in range(k):
        for b in range(a, k):
            order = [0] * k
            order[a] += 1
            order[b] += 1
            h[a, b] = h[b, a] = mp.diff(f, theta, tuple(order))
    return g, h


def maximise(f, theta):
    theta = [mp.mpf(t) for t in theta]
    for _ in range(30):
        g, h = derivatives(f, theta)
        step = mp.lu_solve(h, g)
        # Halve the step while it leaves the ordered criteria or rises.
        while True:
            trial = [t - s for t, s in zip(theta, step)]
            try:
                if mp.im(f(*trial)) == 0 and f(*trial) <= f(*theta):
                    break
            except TypeError:
                pass
            step = step / 2
        theta = trial
        if mp.norm(step) < mp.mpf(10) ** -30:
            break
    return theta, mp.inverse(derivatives(f, theta)[1])


def g2(noise, signal, theta, equal):
    total = mp.mpf(0)
    for group in categories(noise, signal, theta, equal):
        size = sum(n for n, _ in group)
        total += sum(2 * n * mp.log(n / (size * p)) for n, p in group if n > 0)
    return total


def report(name, noise, signal, start_equal, start_unequal):
    print(name)
    values = {}
    for equal, start in ((True, start_equal), (False, start_unequal)):
        f = objective(noise, signal, equal)
        theta, cov = maximise(f, start)
        mu = theta[0]
        sigma = mp.mpf(1) if equal else theta[1]
        az = lambda m, s: mp.ncdf(m / mp.sqrt(1 + s * s))
        if equal:
            grad = [mp.diff(lambda m: az(m, 1), mu)]
        else:
            grad = [mp.diff(lambda m: az(m, sigma), mu), mp.diff(lambda s: az(mu, s), sigma)]
        var = sum(grad[i] * grad[j] * cov[i, j] for i in range(len(grad)) for j in range(len(grad)))
        label = 'equal' if equal else 'unequal'
        values[label] = f(*theta)
        print(' ', label, 'theta', [mp.nstr(t, 22) for t in theta])
        print('   objective', mp.nstr(f(*theta), 22), 'G2', mp.nstr(g2(noise, signal, theta, equal), 22))
        print('   a', mp.nstr(mu / sigma, 22), 'b', mp.nstr(1 / sigma, 22),
              'Az', mp.nstr(az(mu, sigma), 22), 'se Az', mp.nstr(mp.sqrt(var), 22))
        print('   se mu', mp.nstr(mp.sqrt(cov[0, 0]), 22))
    print('  LR G2', mp.nstr(2 * (values['equal'] - values['unequal']), 22))


def value_at(name, noise, signal, theta, equal):
    print(name, mp.nstr(objective(noise, signal, equal)(*[mp.mpf(t) for t in theta]), 22))


# The published five-category table: ratings 1 to 5.
FIVE_NOISE = [30, 19, 8, 2, 1]
FIVE_SIGNAL = [5, 6, 5, 12, 22]
report('five categories', FIVE_NOISE, FIVE_SIGNAL, [1.7, 0.1, 0.9, 1.3, 1.9], [2.2, 1.6, 0.0, 0.9, 1.5, 2.4])

# The same table with two criteria that the Noise trials do not tell apart:
# an empty Noise category.
EMPTY_NOISE = [30, 19, 0, 10, 1]
report('empty Noise category', EMPTY_NOISE, FIVE_SIGNAL, [1.7, 0.1, 0.9, 1.0, 1.9], [2.2, 1.6, 0.0, 0.9, 1.0, 2.2])

# The objective at fixed points (criteria in rising order).
value_at('value, equal at (1.5; 0.1, 0.8, 1.4, 2.2)', FIVE_NOISE, FIVE_SIGNAL,
         ['1.5', '0.1', '0.8', '1.4', '2.2'], True)
value_at('value, unequal at (2, sigma 1.5; 0.1, 0.8, 1.4, 2.2)', FIVE_NOISE, FIVE_SIGNAL,
         ['2', '1.5', '0.1', '0.8', '1.4', '2.2'], False)
