#pragma once
// A difference's profile deviance by brute force, to check the study's
// against: with mu_s and sigma_s held, each row's criterion is a convex
// one-dimensional problem, solved by safeguarded Newton steps; sigma_s runs
// over a grid in log sigma_s from its floor to 1e12 (so that the branch
// along a growing sigma_s counts) and each local minimum of the grid is
// refined by Brent's method; the split of the difference between the two
// tables likewise. Slow and plain, and it shares no code with the study.

#include <vector>

#include "model/count_row.h"
#include "toolkit/real.h"

namespace quillon {

enum class BruteQuantity { MuS, DA, Az };

struct BruteRow {
    Real yesNoise, noNoise, yesSignal, noSignal;
};
using BruteTable = std::vector<BruteRow>;

BruteTable BruteTableOf(const CountTable& counts);

class BruteForceDifference {
public:
    // The other table's quantity less the first's. freeSigma: the unequal-
    // variance model (sigma_s 1 otherwise). The hints (each table's estimate
    // of the quantity) only centre the grids.
    BruteForceDifference(BruteTable first, BruteTable other, BruteQuantity quantity, bool freeSigma, Real firstHint,
                         Real otherHint);

    // 2·(the joint minimum with the difference held at d - the separate
    // model's minimum).
    Real Deviance(Real d) const;

private:
    // Az as √2·Φ⁻¹(Az), the others as they are.
    Real Deviate(Real q) const;
    // The table's minus log-likelihood with the quantity held at q, or at
    // the deviate x.
    Real Profile(const BruteTable& table, Real q) const;
    Real DeviateProfile(const BruteTable& table, Real x) const;
    Real Minimum(const BruteTable& table, Real hint) const;

    BruteTable first_, other_;
    BruteQuantity quantity_;
    bool freeSigma_;
    Real firstHint_ = 0.0L;  // a deviate
    Real base_ = 0.0L;
};

}  // namespace quillon
