#pragma once
// The log-likelihood of one binomial group of a row, yes·ln Φ(η) +
// no·ln Φ(-η), and its derivatives in η: the one piece of arithmetic every
// node of every participant's integral repeats.

#include "toolkit/real.h"

namespace quillon {

struct ProbitTerms {
    Real logLik = 0.0L;
    Real first = 0.0L;     // d/dη
    Real second = 0.0L;    // d²/dη²
    Real expected = 0.0L;  // the Fisher information in η: n·φ² / (Φ(η)·Φ(-η))
    Real expectedSlope = 0.0L;  // its derivative in η
};

// Both tails to full precision (NormalTailsAndDensity); where a tail
// underflows (|η| beyond about 150) its Mills ratio and logarithm take their
// asymptotic forms, so no node of a quadrature, however far out, gives an
// infinite or undefined term.
ProbitTerms Probit(Real eta, Real yes, Real no);

}  // namespace quillon
