#include "minimiser/principal_axes.h"

#include <cmath>

#include "minimiser/decomposition/svd_decompose.h"
#include "toolkit/number_text.h"

namespace quillon {

namespace {
// Scale of a direction whose curvature is at or below tol (flat, or curving
// the wrong way). A fixed number, not tied to tol.
constexpr Real kFlatDirectionScale = 1000.0L;
}  // namespace

void ResetToCoordinateAxes(RealMatrix& directions, int n) {
    for (int k = 1; k <= n; ++k) {
        for (int j = 1; j <= n; ++j) directions[k][j] = k == j ? 1.0L : 0.0L;
    }
}

void UpdatePrincipalAxes(NoDiffState& state) {
    const int n = state.N;
    RealMatrix scaled;  // column k: direction k times its scale
    for (int k = 1; k <= n; ++k) {
        const Real curvature = state.Curvature[k];
        const Real scale = curvature > state.Tol ? 1 / std::sqrt(curvature) : kFlatDirectionScale;
        for (int j = 1; j <= n; ++j) scaled[j][k] = state.Directions[k][j] * scale;
    }

    RealMatrix left;
    RealVector singularValues;
    RealMatrix right;
    int rank = 0;
    SvdDecompose(scaled, n, n, left, singularValues, rank, right);
    state.Host.ShowProgressLine("n = " + IntToStr(n) + "    rnk = " + IntToStr(rank));

    if (rank < n) {
        ResetToCoordinateAxes(state.Directions, n);
        return;
    }
    for (int k = 1; k <= n; ++k) {
        for (int j = 1; j <= n; ++j) state.Directions[k][j] = left[j][k];
    }
}

}  // namespace quillon
