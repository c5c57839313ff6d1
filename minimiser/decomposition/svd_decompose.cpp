#include "minimiser/decomposition/svd_decompose.h"

#include <cmath>

#include "minimiser/decomposition/symmetric_eigen.h"
#include "toolkit/errors.h"
#include "toolkit/floating_point_checks.h"

namespace quillon {

namespace {

RealMatrix Transposed(const RealMatrix& a, int m, int nc) {
    RealMatrix t;
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= nc; ++j) t[j][i] = a[i][j];
    }
    return t;
}

}  // namespace

void SvdDecompose(const RealMatrix& a, int m, int nc, RealMatrix& u, RealVector& sigma, int& rank,
                  RealMatrix& v) {
    // With more rows than columns, decompose Aᵀ = V·diag(sigma)·Uᵀ instead:
    // the Gram matrix Aᵀ·A is then the smaller one, and every sum runs in the
    // same order as it would on A itself.
    if (m > nc) {
        SvdDecompose(Transposed(a, m, nc), nc, m, v, sigma, rank, u);
        return;
    }
    RealMatrix gram;
    for (int i = 1; i <= m; ++i) {
        for (int j = i; j <= m; ++j) {
            Real sum = 0;
            for (int k = 1; k <= nc; ++k) sum += a[i][k] * a[j][k];
            gram[i][j] = FiniteOrRaise(sum);
            gram[j][i] = gram[i][j];
        }
    }
    SymmetricEigen(gram, m, m, rank, sigma, u);
    for (int k = 1; k <= rank; ++k) {
        // Significant eigenvalues of a Gram matrix are positive; the check
        // stands where the root of a negative one would be invalid.
        if (sigma[k] < 0) throw InvalidOperationError();
        sigma[k] = std::sqrt(sigma[k]);
        for (int j = 1; j <= nc; ++j) {
            Real sum = 0;
            for (int i = 1; i <= m; ++i) sum += a[i][j] * u[i][k];
            v[j][k] = sum / sigma[k];
        }
    }
}

}  // namespace quillon
