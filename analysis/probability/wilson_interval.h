#pragma once
// The 95 % interval of a binomial rate by Wilson's score method: the rates p
// whose score test (x/n - p) / √(p(1-p)/n) stays within ±Φ⁻¹(0.975). Unlike
// the Wald interval it stays inside 0..1 and does not shrink to a point at a
// rate of 0 or 1, which tables of detection data often have.

#include "analysis/statistics/model_statistics.h"

namespace quillon {

// successes out of trials (0 <= successes <= trials, trials > 0); raises
// DomainError otherwise.
Interval WilsonInterval(Real successes, Real trials);

}  // namespace quillon
