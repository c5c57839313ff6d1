#pragma once
// What Student's t says of a sample of participants' values: its mean, its
// spread, the 95 % interval of the mean, and the test of a mean of 0.

#include <optional>

#include "analysis/study/group_summary.h"

namespace quillon {

// The spread of values given one at a time, from running sums, so that a
// group of any size takes the memory of one: n, the mean (the sum over n);
// from n = 2 the sample standard deviation (divisor n - 1) from Welford's
// running squared deviations, which lose nothing to cancellation unlike the
// sum of squares less n·mean², the standard error sd / √n and
// mean ± t(0.975, n - 1)·se.
class RunningSpread {
public:
    void Add(Real value);
    Spread Result() const;

private:
    int n_ = 0;
    Real sum_ = 0.0L;
    Real runningMean_ = 0.0L;  // Welford's: of the values so far
    Real squares_ = 0.0L;      // the squared deviations from it
};

// The two-sided p of the one-sample t-test of mean 0 on the sample spread
// describes (the paired test when the values are differences); empty below
// n = 2 or where every value is the same (sd = 0), where t is undefined.
std::optional<Real> MeanZeroP(const Spread& spread);

}  // namespace quillon
