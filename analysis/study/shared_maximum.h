#pragma once
// The maximum of a joint model whose tables share mu_s, sigma_s or both,
// each keeping the rest of its parameters (its criteria at least). The
// tables' likelihoods are independent, so the joint maximum is the maximum
// over the shared values of the sum of the tables' profile likelihoods:
// Newton's method on the shared values, each step's value, slope and
// curvature made of every table's inner maximum (polished with the shared
// values held), its slopes in them and the Schur complement of its Hessian.
// That is Newton's method on the whole joint vector, in the small vectors
// of the single tables.
//
// The joint likelihood is judged on its own: a table without a maximum of
// its own (a ridge, a sigma_s that grows) may well have one with a value
// shared, so the search starts wherever the tables' own fits ended and says
// how it ended: at the maximum, or where the joint likelihood has none.

#include <vector>

#include "analysis/likelihood/binormal_objective.h"

namespace quillon {

enum class SharedQuantities { MuS, SigmaS, MuSAndSigmaS };

// How the search on the shared values ended.
enum class SharedEnd {
    Maximum,      // the joint maximum (the shared sigma_s may lie on its floor)
    SigmaGrows,   // no maximum: the likelihood keeps rising as the shared sigma_s grows
    MuRunsOff,    // no maximum: the shared mu_s runs off (or a table's own, with sigma_s held)
    Ridge,        // the shared values reach a stationary point without curvature: a ridge
    Failed,       // the search did not settle: a numerical failure, not a class of the likelihood
};

struct SharedMaximum {
    SharedEnd end = SharedEnd::Failed;
    std::vector<RealVector> x;  // each table's point where the search ended
    Real negLogLik = 0.0L;      // the sum of the tables' objectives there
    bool sigmaAtFloor = false;  // the shared sigma_s sits on its floor
    int steps = 0;              // Newton steps on the shared values
    // The tables (indices) that make the end what it is: those whose profile
    // pulls sigma_s up (SigmaGrows) or down onto its floor, mu_s outwards,
    // or whose own mu_s runs off with the shared values held.
    std::vector<int> causes;
};

// starts: each table's own maximum, or where it has none (hasOwnMaximum
// false) a start of its own away from where its fit ran off, in its
// objective's layout. The shared values start at the mean of the tables'
// own maxima (of every table's start where none has one), and once more
// from sigma_s = 1 where that start finds no maximum.
SharedMaximum MaximiseShared(const std::vector<const BinormalObjective*>& objectives,
                             const std::vector<RealVector>& starts, const std::vector<bool>& hasOwnMaximum,
                             SharedQuantities shared);

// Whether candidate is the better of two ends: a maximum beats every other
// end, the higher maximum the lower; else the end that says most (a class
// of the likelihood before a failed search).
bool IsBetterEnd(const SharedMaximum& candidate, const SharedMaximum& best);

}  // namespace quillon
