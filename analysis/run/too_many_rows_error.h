#pragma once
// A table with more rows than a fit's parameter vector can hold. It is the
// vector's range check that finds it; this error says what it means.

#include <string>

#include "analysis/plot/fit_variant.h"
#include "toolkit/errors.h"

namespace quillon {

class TooManyRowsError : public RangeError {
public:
    TooManyRowsError(FitVariant variant, int maxRows, int rows);

    FitVariant variant() const { return variant_; }

private:
    FitVariant variant_;
};

}  // namespace quillon
