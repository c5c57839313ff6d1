#pragma once
// The texts that report one fit's estimates, as the window shows them and the
// command line prints them.

#include <string>
#include <vector>

#include "model/binormal_variant.h"
#include "toolkit/real.h"

namespace quillon {

// One fit's estimates: their only home, from which the report, the line and
// the statistics are made.
struct FitEstimates {
    Real muS = 0.0L;            // mu_s
    Real sigmaS = 1.0L;         // sigma_s (1 for the equal-variance model)
    std::vector<Real> lambda;   // criteria of rows 1..N: lambda[i - 1] is row i's
};

struct FitReport {
    std::string muLine;                      // "mu_s(e)    = 1.2346" / "mu_s    = ..."
    std::string sigmaLine;                   // "sigma_s(eq) = 1" / "sigma_s = ..."
    std::vector<std::string> criterionLines; // "Lambda[1] = ...", rows 1..NData
};

// The labels of the variant's report with the estimates' numbers in the
// general format with 5 significant digits and the given decimal separator.
FitReport MakeFitReport(const FitEstimates& estimates, BinormalVariant variant, char decimalSeparator);

}  // namespace quillon
