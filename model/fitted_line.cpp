#include "model/fitted_line.h"

#include "model/checked_arithmetic.h"

namespace quillon {

void SetLineIntercepts(FitData& data, Real muS, Real sigmaS) {
    data.LineZh0 = CheckedDivide(muS, sigmaS);
    data.LineZf0 = -muS;
}

Real LineZh(const FitData& data, Real zf) {
    const Real slope = CheckedDivide(-data.LineZh0, data.LineZf0);
    return CheckedSum(data.LineZh0, CheckedProduct(zf, slope));
}

Real LineZf(const FitData& data, Real zh) {
    return CheckedProduct(1.0L - CheckedDivide(zh, data.LineZh0), data.LineZf0);
}

}  // namespace quillon
