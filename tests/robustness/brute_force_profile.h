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
    // variance model (sigma_s 1 otherwise).
    BruteForceDifference(BruteTable first, BruteTable other, BruteQuantity quantity, bool freeSigma);

    // 2·(the joint minimum with the difference held at d - the separate
    // model's minimum).
    Real Deviance(Real d) const;

private:
    Real Profile(const BruteTable& table, Real q) const;
    Real Minimum(const BruteTable& table) const;

    BruteTable first_, other_;
    BruteQuantity quantity_;
    bool freeSigma_;
    Real base_;
};

}  // namespace quillon
