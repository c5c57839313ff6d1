#!/usr/bin/env python3
"""A long-format study for timing the command line's comparison of conditions.

  make-study.py FILE [PARTICIPANTS [SEED]]

Writes PARTICIPANTS (default 200) participants x 3 conditions x 6 rows of
binomial counts, 100 trials per group: each participant's mu_s drawn from
0.5 to 2 and sigma_s from 0.8 to 1.5, the conditions raising mu_s by 0, 0.15
and 0.3, the six criteria spread from -0.5 to 1.5 and shifted per
participant. Time it with, for example:

  time quillon-fit --by participant --compare condition --summary --fast FILE
"""
import random
import sys
from statistics import NormalDist

CONDITIONS = (("a", 0.0), ("b", 0.15), ("c", 0.3))
CRITERIA = (-0.5, -0.1, 0.3, 0.7, 1.1, 1.5)
TRIALS = 100


def yes_count(rng, p):
    return sum(rng.random() < p for _ in range(TRIALS))


def main():
    if not 2 <= len(sys.argv) <= 4:
        sys.exit(__doc__)
    target = sys.argv[1]
    participants = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 27)
    with open(target, "w", newline="") as out:
        out.write("participant,condition,yes_noise,no_noise,yes_signal,no_signal\n")
        for p in range(1, participants + 1):
            mu, sigma, shift = rng.uniform(0.5, 2.0), rng.uniform(0.8, 1.5), rng.uniform(-0.3, 0.3)
            for condition, effect in CONDITIONS:
                for criterion in CRITERIA:
                    false_alarm = 1 - NormalDist().cdf(criterion + shift)
                    hit = 1 - NormalDist(mu + effect, sigma).cdf(criterion + shift)
                    yes_noise, yes_signal = yes_count(rng, false_alarm), yes_count(rng, hit)
                    out.write("p%03d,%s,%d,%d,%d,%d\n" % (p, condition, yes_noise, TRIALS - yes_noise,
                                                         yes_signal, TRIALS - yes_signal))


if __name__ == "__main__":
    main()
