#pragma once
// The texts that report one fit's estimates, as the window shows them and the
// command line prints them.

#include <string>
#include <vector>

#include "analysis/plot/fit_variant.h"
#include "model/fit_data.h"

namespace quillon {

struct FitReport {
    std::string muLine;                      // "mu_s(e)    = 1.2346" / "mu_s    = ..."
    std::string sigmaLine;                   // "sigma_s(eq) = 1" / "sigma_s = ..."
    std::vector<std::string> criterionLines; // "Lambda[1] = ...", rows 1..NData
};

// Numbers in the general format with 5 significant digits and the given
// decimal separator. Reads MuSEq, SigmaSEq, LambdaEq (equal variance) or MuS,
// SigmaS, Lambda (unequal variance).
FitReport MakeFitReport(const FitData& data, FitVariant variant, char decimalSeparator);

}  // namespace quillon
