/*
 * Keeps the six per-row arrays equally long, so one row number indexes them all.
 */
#include "model/fit_data.h"

#include "toolkit/errors.h"

namespace quillon {

void FitData::Resize(int rowCountIncludingHeading) {
    // Throws before any array has changed size.
    if (rowCountIncludingHeading < 0) throw RangeError();
    const auto size = static_cast<std::vector<Real>::size_type>(rowCountIncludingHeading);
    for (std::vector<Real>* array :
         {&YesNoise, &NoNoise, &YesSignal, &NoSignal, &Zf, &Zh}) {
        array->resize(size, 0.0L);
    }
}

}  // namespace quillon
