#pragma once
// A table with more rows than a fit's parameter vector can hold. It is the
// vector's range check that finds it; this error says what it means.

#include <string>

#include "model/binormal_variant.h"
#include "model/likelihood.h"
#include "toolkit/errors.h"
#include "toolkit/real_types.h"

namespace quillon {

// The most rows either fit takes: the equal-variance fit's, whose vector
// holds mu_s and one criterion per row.
inline constexpr int kMostRowsFitted = kMaxVariables - kEqualCriteriaOffset;

class TooManyRowsError : public RangeError {
public:
    // `variant`'s fit cannot hold the table.
    TooManyRowsError(BinormalVariant variant, int maxRows, int rows);
    // Neither fit can hold the table of `rows` rows: the message names both
    // limits (the variant is the first fit's, the equal-variance one).
    explicit TooManyRowsError(int rows);

    BinormalVariant variant() const { return variant_; }

private:
    BinormalVariant variant_;
};

}  // namespace quillon
