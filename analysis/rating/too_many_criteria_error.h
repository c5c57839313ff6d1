#pragma once
// A rating table with more distinct criteria than a fit's parameter vector
// can hold.

#include "analysis/likelihood/yes_no_objective.h"
#include "toolkit/errors.h"

namespace quillon {

class TooManyCriteriaError : public RangeError {
public:
    TooManyCriteriaError(BinormalVariant variant, int maxCriteria, int criteria);

    BinormalVariant variant() const { return variant_; }

private:
    BinormalVariant variant_;
};

}  // namespace quillon
