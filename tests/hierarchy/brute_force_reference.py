#!/usr/bin/python3
"""The unequal-variance hierarchical model of a small study by brute force:
each participant's integral over its random effects (u, v) = L·b, b standard
normal in two dimensions, by the trapezoid rule on a fine square grid (the
integrand is smooth and its tails negligible, so the rule is exact to far
below the test's tolerance). Prints the study's counts and the log-likelihood
at a fixed point; given a file with the C++ fit's maximum, the log-likelihood
there and its gradient by central differences.
Run: /usr/bin/python3 tests/hierarchy/brute_force_reference.py [MAXIMUM]"""
import numpy as np
import sys

from scipy import special

rng = np.random.default_rng(20270104)
PARTICIPANTS, CONDITIONS, ROWS, TRIALS = 6, 2, 3, 60
criteria = np.array([-0.2, 0.5, 1.2])
beta, gamma = np.array([1.0, 1.6]), np.array([0.0, 0.25])
tau_mu, tau_sigma, rho = 0.45, 0.3, 0.4
rows = []  # participant, condition, yes noise, no noise, yes signal, no signal
for j in range(PARTICIPANTS):
    cov = [[tau_mu**2, rho * tau_mu * tau_sigma], [rho * tau_mu * tau_sigma, tau_sigma**2]]
    u, v = rng.multivariate_normal([0, 0], cov)
    for c in range(CONDITIONS):
        for k in range(ROWS):
            lam = criteria[k] + rng.normal(0, 0.2)
            yn = rng.binomial(TRIALS, special.ndtr(-lam))
            ys = rng.binomial(TRIALS, special.ndtr((beta[c] + u - lam) / np.exp(gamma[c] + v)))
            rows.append((j, c, yn, TRIALS - yn, ys, TRIALS - ys))
rows = np.array(rows, dtype=float)

STEP, HALF_WIDTH = 0.04, 9.0
grid = np.arange(-HALF_WIDTH, HALF_WIDTH + STEP / 2, STEP)
B1, B2 = np.meshgrid(grid, grid, indexing="ij")
LOG_PRIOR = -0.5 * (B1**2 + B2**2) - np.log(2 * np.pi) + 2 * np.log(STEP)


def binomial_terms(eta, yes, no):
    return yes * special.log_ndtr(eta) + no * special.log_ndtr(-eta)


def log_lik(x):
    b1, b2, g1, g2, l11, l21, l22 = x[:7]
    lam = x[7:]
    total = 0.0
    for j in range(PARTICIPANTS):
        mine = rows[:, 0] == j
        u, v = l11 * B1, l21 * B1 + l22 * B2
        inner = LOG_PRIOR.copy()
        for r in np.flatnonzero(mine):
            c = int(rows[r, 1])
            mu, g = (b1, g1) if c == 0 else (b2, g2)
            total += binomial_terms(-lam[r], rows[r, 2], rows[r, 3])
            inner += binomial_terms((mu + u - lam[r]) / np.exp(g + v), rows[r, 4], rows[r, 5])
        top = inner.max()
        total += top + np.log(np.exp(inner - top).sum())
    return total


print("// participant, condition, YES/Noise, NO/Noise, YES/Signal, NO/Signal")
for r in rows.astype(int):
    print("{%d, %d, %d, %d, %d, %d}," % tuple(r))
fixed = np.concatenate([[1.1, 1.5, 0.1, 0.2, 0.4, 0.1, 0.25], np.tile(criteria, PARTICIPANTS * CONDITIONS)])
print("log L at beta 1.1 1.5, gamma 0.1 0.2, L (0.4, 0.1, 0.25), criteria -0.2 0.5 1.2: %.15f" % log_lik(fixed))
# The maximum of the C++ fit (40 points), as it prints it: β_1, β_2 - β_1,
# γ_1, γ_2 - γ_1, l11, l21, l22, then the criteria in the rows' order.
# Where it is the maximum of the exact integral, the brute-force gradient
# there is 0 to the differences' noise.
if len(sys.argv) > 1:
    vals = [float(v) for v in open(sys.argv[1]).read().split()]
    b1, d, g1, e, l11, l21, l22 = vals[:7]
    x = np.array([b1, b1 + d, g1, g1 + e, l11, l21, l22] + vals[7:])
    print("log L at the given maximum: %.12f" % log_lik(x))
    h = 1e-5
    gradient = []
    for k in range(len(x)):
        up, down = x.copy(), x.copy()
        up[k] += h
        down[k] -= h
        gradient.append((log_lik(up) - log_lik(down)) / (2 * h))
    print("largest |gradient| there: %.3g" % np.max(np.abs(gradient)))
