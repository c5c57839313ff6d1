#include "analysis/plot/round_half_even.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "toolkit/errors.h"

namespace quillon {

int RoundHalfEven(Real value) {
    if (std::isnan(value)) throw InvalidOperationError();
    // Round by explicit rule rather than relying on the current rounding mode.
    Real rounded = std::floor(value);
    const Real fraction = value - rounded;
    if (fraction > 0.5L || (fraction == 0.5L && std::fmod(rounded, 2.0L) != 0)) rounded += 1;
    if (rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max()) {
        throw RangeError();
    }
    return static_cast<int>(rounded);
}

}  // namespace quillon
