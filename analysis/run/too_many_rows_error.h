#pragma once
// A table with more rows than a fit's parameter vector can hold. It is the
// vector's range check that finds it; this error says what it means.

#include <string>

#include "model/binormal_variant.h"
#include "toolkit/errors.h"

namespace quillon {

class TooManyRowsError : public RangeError {
public:
    TooManyRowsError(BinormalVariant variant, int maxRows, int rows);

    BinormalVariant variant() const { return variant_; }

private:
    BinormalVariant variant_;
};

}  // namespace quillon
