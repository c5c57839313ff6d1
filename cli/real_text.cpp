#include "cli/real_text.h"

#include <cmath>
#include <cstdio>

namespace quillon::cli {
namespace {

// Significant digits that make any 80-bit real read back exactly.
constexpr int kRoundTripDigits = 21;

}  // namespace

std::optional<std::string> RoundTripText(Real value) {
    if (!std::isfinite(value)) return std::nullopt;
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.*Lg", kRoundTripDigits, value);
    return digits;
}

}  // namespace quillon::cli
