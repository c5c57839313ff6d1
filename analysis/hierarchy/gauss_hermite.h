#pragma once
// Gauss-Hermite quadrature for the standard normal weight: Σ w_i·f(z_i)
// approximates E f(Z), Z ~ N(0, 1), exactly for polynomials of degree up to
// 2n - 1.

#include <vector>

#include "toolkit/real.h"

namespace quillon {

struct QuadratureRule {
    std::vector<Real> nodes;    // increasing, symmetric about 0
    std::vector<Real> weights;  // positive, summing to 1
};

// The rule of n points (n >= 1; one point is the node 0 of weight 1).
QuadratureRule NormalGaussHermite(int n);

}  // namespace quillon
