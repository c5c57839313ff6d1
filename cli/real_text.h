#pragma once
// Reals for other programs (JSON, CSV): enough digits to read back the very
// same 80-bit real.

#include <optional>
#include <string>

#include "toolkit/real.h"

namespace quillon::cli {

// `value` with 21 significant digits ("%.21Lg"); empty when it is not finite.
std::optional<std::string> RoundTripText(Real value);

}  // namespace quillon::cli
