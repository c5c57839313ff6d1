#!/usr/bin/env python3
"""The supremum of a rating table's likelihood by brute force, independent
of the library, for the rating tests' boundary fixtures and for checking the
fits of many random tables by hand.

Two searches, and the supremum is the higher likelihood of the two:
- inside: scipy's Nelder-Mead and then BFGS on minus the log-likelihood
  (the multinomial over the categories, without coefficients) from a grid of
  starts, in parameters that keep the criteria ordered and sigma_s above its
  floor 0.001 (sigma_s = 0.001 + e^u);
- every face of the likelihood's closure at infinity, tried whether or not
  the counts fit it: with m categories the criteria split into those at
  Noise rate 0, those at a finite place and those at Noise rate 1. As mu_s
  runs off (b -> +-inf) the Signal trials leave every category on one side of
  a split rank k; as sigma_s grows (slope -> 0) every finite criterion takes
  one common Signal rate, so the Signal trials leave the categories between
  the finite criteria. On each face the probabilities left free are any
  multinomials, so its supremum is the saturated likelihood of the counts
  when no count falls in a category the face empties, and none otherwise.
  A face's value is checked by evaluating the likelihood itself, in mpmath,
  at a point far along its path (scale 1e8).

Usage: boundary_reference.py FILE...   (count files; one JSON line each, four at a time)
"""
import json
import math
import sys

import mpmath as mp
import numpy as np
from scipy import optimize, special

FLOOR = 0.001


def categories(rows):
    """The rating categories (noise, signal), lowest first, from rows of
    (YES/Noise, NO/Noise, YES/Signal, NO/Signal); None if not rating data."""
    if len(rows) < 2:
        return None
    tn, ts = rows[0][0] + rows[0][1], rows[0][2] + rows[0][3]
    if any(r[0] + r[1] != tn or r[2] + r[3] != ts for r in rows):
        return None
    distinct = sorted({(r[0], r[2]) for r in rows}, key=lambda p: (-p[0], -p[1]))
    if len(distinct) < 2:
        return None  # one criterion only
    for a, b in zip(distinct, distinct[1:]):
        if a[1] < b[1]:
            return None
    noise = [tn - distinct[0][0]] + [a[0] - b[0] for a, b in zip(distinct, distinct[1:])] + [distinct[-1][0]]
    signal = [ts - distinct[0][1]] + [a[1] - b[1] for a, b in zip(distinct, distinct[1:])] + [distinct[-1][1]]
    # An end category without trials of either kind is merged away.
    while len(noise) > 2 and noise[0] == 0 and signal[0] == 0:
        noise, signal = noise[1:], signal[1:]
    while len(noise) > 2 and noise[-1] == 0 and signal[-1] == 0:
        noise, signal = noise[:-1], signal[:-1]
    return noise, signal


def saturated(counts):
    total = sum(counts)
    return -sum(n * math.log(n / total) for n in counts if n > 0)


def probabilities(z):
    """Category probabilities below, between and above deviates z (rising),
    each by the tail that keeps its digits."""
    below = special.ndtr(z)
    above = special.ndtr(-z)
    cdf_b = np.concatenate(([0.0], below, [1.0]))
    cdf_a = np.concatenate(([1.0], above, [0.0]))
    p = np.where(np.concatenate((z, [np.inf])) > 0, cdf_a[:-1] - cdf_a[1:], cdf_b[1:] - cdf_b[:-1])
    return p


def objective(noise, signal, equal):
    noise = np.array(noise, float)
    signal = np.array(signal, float)

    def f(theta):
        mu = theta[0]
        if equal:
            sigma, rest = 1.0, theta[1:]
        else:
            sigma, rest = FLOOR + math.exp(min(theta[1], 700.0)), theta[2:]
        c = np.cumsum(np.concatenate(([rest[0]], np.exp(np.minimum(rest[1:], 700.0)))))
        pn = probabilities(c)
        ps = probabilities((c - mu) / sigma)
        total = 0.0
        for counts, p in ((noise, pn), (signal, ps)):
            used = counts > 0
            if np.any(p[used] <= 0):
                return 1e300
            total -= float(np.sum(counts[used] * np.log(p[used])))
        return total

    return f


def inside(noise, signal, equal):
    """The best point found inside by local searches from a grid of starts
    (and, with sigma_s free, one on its floor): its value, and whether the
    floor's search reaches that value with sigma_s on the floor (where the
    likelihood is flat to rounding as sigma_s falls, another start may end
    as high with sigma_s off it)."""
    d = len(noise) - 1
    n = np.array(noise, float) + 0.5
    c0 = special.ndtri(np.cumsum(n)[:-1] / n.sum())
    gaps = np.log(np.maximum(np.diff(c0), 1e-3))
    f = objective(noise, signal, equal)
    starts = [np.concatenate(([mu], [] if equal else [u], [c0[0]], gaps))
              for mu in (0.0, 1.0, 2.5) for u in ((0.0,) if equal else (-3.0, 0.5))]
    if not equal:
        # sigma_s on its floor, mu_s at a criterion among the Signal trials.
        used = [r for r, s in enumerate(signal) if s > 0]
        middle = c0[min(max(used[len(used) // 2], 1), d) - 1]
        starts.append(np.concatenate(([middle], [-30.0], [c0[0]], gaps)))
    ends = []
    for theta in starts:
        for method in ("Nelder-Mead", "BFGS", "Nelder-Mead"):
            options = {"maxiter": 20000, "xatol": 1e-10, "fatol": 1e-12} if method == "Nelder-Mead" else {}
            r = optimize.minimize(f, theta, method=method, options=options)
            if np.all(np.isfinite(r.x)):
                theta = r.x
        ends.append((f(theta), 1.0 if equal else FLOOR + math.exp(theta[1])))
    best = min(value for value, _ in ends)
    on_floor = any(value <= best + 1e-9 * (1 + abs(best)) and sigma < FLOOR * (1 + 1e-2) for value, sigma in ends)
    return best, on_floor


def face_point(noise, signal, face, scale):
    """A point far along a face's path: (mu, sigma, criteria)."""
    d = len(noise) - 1
    kind, j, k = face
    total_n, total_s = sum(noise), sum(signal)
    big = mp.mpf(scale)

    def deviate(below, total):
        return mp.sqrt(2) * mp.erfinv(2 * mp.mpf(below) / total - 1)

    def free_deviate(below, total):
        # A share of 0 or 1 on a free stretch: far in that tail.
        if below == 0:
            return -mp.mpf(40)
        if below == total:
            return mp.mpf(40)
        return deviate(below, total)

    c = [None] * (d + 1)
    if kind == "sigma":
        # Criteria 1..j at Noise rate 0 (Signal rates below q free), j+1..k
        # finite at the Noise shares, k+1..d at Noise rate 1.
        q_below = sum(signal[: j + 1])
        q = free_deviate(q_below, total_s)
        mu = -big * q
        sigma = big
        for r in range(1, d + 1):
            if r <= j:
                c[r] = mu + sigma * free_deviate(sum(signal[:r]), total_s)
            elif r <= k:
                c[r] = free_deviate(sum(noise[:r]), total_n)
            else:
                c[r] = mu + sigma * free_deviate(sum(signal[:r]), total_s)
        return mu, sigma, c
    # mu_s runs off: k the split rank; up (Signal above) or down.
    sigma = mp.mpf(1)
    up = kind == "up"
    mu = big if up else -big
    for r in range(1, d + 1):
        on_noise_side = r <= k if up else r > k
        if on_noise_side:
            c[r] = free_deviate(sum(noise[:r]), total_n)
        else:
            c[r] = mu + free_deviate(sum(signal[:r]), total_s)
    return mu, sigma, c


def exact_value(noise, signal, mu, sigma, c):
    d = len(noise) - 1
    value = mp.mpf(0)
    for counts, m, s in ((noise, 0, 1), (signal, mu, sigma)):
        cdf = [mp.mpf(0)] + [mp.ncdf((c[r] - m) / s) for r in range(1, d + 1)] + [mp.mpf(1)]
        for r, n in enumerate(counts):
            if n > 0:
                p = cdf[r + 1] - cdf[r]
                if p <= 0:
                    return mp.inf
                value -= n * mp.log(p)
    return value


def faces(noise, signal, equal):
    """(face, whether the counts fit it) for every face at infinity."""
    d = len(noise) - 1
    out = []
    for k in range(0, d + 1):
        up = all(n == 0 for n in noise[k + 1:]) and all(s == 0 for s in signal[:k])
        down = all(n == 0 for n in noise[:k]) and all(s == 0 for s in signal[k + 1:])
        out.append((("up", 0, k), up))
        out.append((("down", 0, k), down))
    if not equal:
        for j in range(0, d):
            for k in range(j + 1, d + 1):
                fits = (all(n == 0 for n in noise[:j]) and all(n == 0 for n in noise[k + 1:])
                        and all(s == 0 for s in signal[j + 1:k]))
                out.append((("sigma", j, k), fits))
    return out


def analyse(noise, signal, equal):
    sat = saturated(noise) + saturated(signal)
    open_faces = [face for face, fits in faces(noise, signal, equal) if fits]
    # No point does better than the saturated model: where a face reaches
    # it, the search inside has nothing to add.
    best_inside, on_floor = (sat, False) if open_faces else inside(noise, signal, equal)
    checked = None
    if open_faces:
        mp.mp.dps = 60
        face = open_faces[0]
        checked = float(exact_value(noise, signal, *face_point(noise, signal, face, 1e8)))
    # Classes by where the supremum lies.
    used_noise = [r for r, n in enumerate(noise) if n > 0]
    if len(used_noise) < 2 and (not equal or used_noise[0] in (0, len(noise) - 1)):
        cls = "none finite"
        supremum = sat
    elif open_faces and 0 in noise + signal:
        # A zero count: the saturated model gives some category probability
        # 0, which no point inside does.
        runs = any(f[0] in ("up", "down") for f in open_faces)
        cls = "separation" if runs else "sigma grows"
        supremum = sat
    elif open_faces:
        cls = "ridge"  # the saturated model without zeros: reached inside along a ridge
        supremum = sat
    else:
        supremum = best_inside
        cls = "floor" if on_floor else "interior"
    return {"supremum": supremum, "class": cls, "inside": best_inside, "saturated": sat,
            "faces": ["%s %d %d" % f for f in open_faces], "face_value": checked}


def read(path):
    rows = []
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line:
                rows.append([int(v) for v in line.split(",")])
    return rows


def one(path):
    cats = categories(read(path))
    if cats is None:
        return json.dumps({"file": path, "rating": False})
    noise, signal = cats
    return json.dumps({"file": path, "noise": noise, "signal": signal,
                       "equal": analyse(noise, signal, True), "unequal": analyse(noise, signal, False)})


def main():
    from multiprocessing import Pool
    with Pool(4) as pool:
        for line in pool.imap(one, sys.argv[1:]):
            print(line, flush=True)


if __name__ == "__main__":
    main()
