#pragma once
// Eigenvalues of a symmetric tridiagonal matrix: recursive splitting at
// negligible off-diagonals, a closed form for 2×2 blocks and explicitly
// shifted QL steps for larger ones.

#include "toolkit/real_types.h"

namespace quillon {

// The state one QlEigenvalues call shares among all levels of its recursion.
struct QlState {
    RealMatrix& t;        // the tridiagonal matrix being solved, in place
    Real tolerance = 0;   // an off-diagonal below this (strictly) is negligible
    int stepCount = 0;    // QL steps made so far in this call, over all blocks
    bool ok = true;       // cleared when the step limit is exceeded
};

// Largest number of QL steps one QlEigenvalues call may make.
inline constexpr int kMaxQlSteps = 10000;

// Puts the n eigenvalues of the tridiagonal n×n block of `t` (diagonal and
// both off-diagonals; other entries are never read) on its diagonal, in no
// particular order. `ok` is false only after the step limit was exceeded,
// which ends in the fatal numerical stop.
void QlEigenvalues(RealMatrix& t, int n, bool& ok);

// Solves the diagonal block lo..hi of state.t, splitting it recursively.
void QlSolveBlock(QlState& state, int lo, int hi);

// One explicitly shifted QL step on the unreduced block lo..hi (hi − lo ≥ 2).
void Ql3(QlState& state, int lo, int hi);

// Closed-form eigenvalues of the unreduced 2×2 block a, b = a + 1 of `t`;
// the one of smaller magnitude ends at t[a][a], the off-diagonals become 0.
void Eigen2x2(RealMatrix& t, int a, int b);

}  // namespace quillon
