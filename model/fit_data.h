#pragma once
// The data of one analysis run: the counts of the table, the normal deviates
// of its rates and the line drawn last (the estimates live in the fits'
// outcomes). Each run owns its FitData, so nothing can change the data under
// a fit that is still running.

#include <vector>

#include "toolkit/real.h"

namespace quillon {

struct FitData {
    // N, the number of data rows.
    int NData = 0;

    // Per data row, indexed by the table's row number 1..N; element 0 stands
    // for the heading row and holds nothing.
    std::vector<Real> YesNoise;   // count "YES/Noise"
    std::vector<Real> NoNoise;    // count "NO/Noise"
    std::vector<Real> YesSignal;  // count "YES/Signal"
    std::vector<Real> NoSignal;   // count "NO/Signal"
    std::vector<Real> Zf;         // normal deviate of the false-alarm rate
    std::vector<Real> Zh;         // normal deviate of the hit rate
    // The fitted line of the fit made last, by its intercepts.
    Real LineZh0 = 0.0L;  // Z(h) at Z(f) = 0: mu_s / sigma_s
    Real LineZf0 = 0.0L;  // Z(f) at Z(h) = 0: -mu_s
    // Its slope 1 / sigma_s, which the intercepts lose where both are 0 (a
    // fit at chance level, mu_s = 0): the line then runs through the origin.
    Real LineSlope = 0.0L;

    // Sizes the six arrays to the table's row count, heading included.
    // Existing elements keep their values, new ones are zero. NData is left
    // to the caller.
    void Resize(int rowCountIncludingHeading);
};

}  // namespace quillon
