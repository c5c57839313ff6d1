#pragma once
// What Student's t says of a sample of participants' values: its mean, its
// spread, the 95 % interval of the mean, and the test of a mean of 0.

#include <optional>
#include <vector>

#include "analysis/study/group_summary.h"

namespace quillon {

// n, mean; from n = 2 the sample standard deviation (divisor n - 1), the
// standard error sd / √n and mean ± t(0.975, n - 1)·se.
Spread SpreadOf(const std::vector<Real>& values);

// The two-sided p of the one-sample t-test of mean 0 on the sample spread
// describes (the paired test when the values are differences); empty below
// n = 2 or where every value is the same (sd = 0), where t is undefined.
std::optional<Real> MeanZeroP(const Spread& spread);

}  // namespace quillon
