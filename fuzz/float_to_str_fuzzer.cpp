// FloatToStrF on any 80-bit pattern and any precision: the text has the
// promised form, and its digits lie within half a unit of the last one (plus
// the rounding to 18 digits) of the value.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "toolkit/number_text.h"

namespace {

using quillon::Real;

constexpr int kLeadingDigits = 18;
constexpr int kMinPrecision = 2;
// The 80-bit format in memory: 8 bytes of significand, then sign and exponent.
constexpr std::size_t kRealBytes = 10;
constexpr int kExponentBits = 0x7FFF;
// Two powers of ten and two products, each within a unit in the last place.
constexpr Real kScalingError = 8 * 0x1p-64L;

void Require(bool condition) {
    if (!condition) std::abort();
}

// 0.d1d2...dk × 10^exponent as the text spells it.
struct Spelled {
    std::string digits;  // without leading zeros
    int exponent = 0;
    bool scientific = false;
};

// Reads the text's digits and checks its form: "-"?, then fixed digits with
// at most one separator, or d[.ddd]E-?digits; no trailing zeros after a separator.
Spelled ReadSpelling(const std::string& text, char separator) {
    Spelled spelled;
    std::size_t at = text.starts_with('-') ? 1 : 0;
    const std::size_t mark = text.find('E');
    const std::string mantissa = text.substr(at, mark == std::string::npos ? std::string::npos : mark - at);
    const std::size_t point = mantissa.find(separator);
    const std::string whole = mantissa.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : mantissa.substr(point + 1);
    Require(!whole.empty() && std::all_of(whole.begin(), whole.end(), ::isdigit));
    Require(std::all_of(fraction.begin(), fraction.end(), ::isdigit));
    Require(point == std::string::npos || (!fraction.empty() && fraction.back() != '0'));
    spelled.scientific = mark != std::string::npos;
    if (spelled.scientific) {
        Require(whole.size() == 1 && whole != "0");
        std::string exponent = text.substr(mark + 1);
        const bool negative = exponent.starts_with('-');
        if (negative) exponent.erase(0, 1);
        Require(!exponent.empty() && exponent[0] != '0' && std::all_of(exponent.begin(), exponent.end(), ::isdigit));
        spelled.exponent = (negative ? -std::stoi(exponent) : std::stoi(exponent)) + 1;
        spelled.digits = whole + fraction;
    } else {
        Require(whole == "0" || whole[0] != '0');
        if (whole == "0") {
            const std::size_t firstDigit = fraction.find_first_not_of('0');
            Require(firstDigit != std::string::npos);
            spelled.exponent = -static_cast<int>(firstDigit);
            spelled.digits = fraction.substr(firstDigit);
        } else {
            spelled.exponent = static_cast<int>(whole.size());
            spelled.digits = whole + fraction;
        }
    }
    spelled.digits.erase(spelled.digits.find_last_not_of('0') + 1);
    return spelled;
}

void CheckFinite(Real value, int precision, char separator) {
    const std::string text = quillon::FloatToStrF(value, quillon::FloatFormat::General, precision, 0, separator);
    const int effective = std::clamp(precision, kMinPrecision, kLeadingDigits);
    Require(text.starts_with('-') == std::signbit(value));
    const Spelled spelled = ReadSpelling(text, separator);
    Require(!spelled.digits.empty() && static_cast<int>(spelled.digits.size()) <= effective);
    // Fixed notation exactly for 0.0001 <= |rounded value| < 10^precision.
    Require(spelled.scientific == (spelled.exponent < -3 || spelled.exponent > effective));

    // Compare in units of the last spelled digit: value scaled by
    // 10^(k - E) against the digits d1...dk read as an integer (exact: k <= 18
    // digits fit the 64-bit significand). Scaling in two steps keeps every
    // intermediate within range, also for subnormals and values near the
    // largest, whose spelled text may exceed the largest Real.
    const int k = static_cast<int>(spelled.digits.size());
    const Real digits = std::strtold(spelled.digits.c_str(), nullptr);
    const int scale = k - spelled.exponent;
    const Real scaled =
        std::fabs(value) * std::pow(10.0L, static_cast<Real>(scale / 2)) * std::pow(10.0L, static_cast<Real>(scale - scale / 2));
    // Half a unit of the last kept place (digit `effective`), half a unit of
    // the 18th digit from the first rounding, and the scaling's own rounding.
    const Real bound = 0.5L * std::pow(10.0L, static_cast<Real>(k - effective)) +
                       0.5L * std::pow(10.0L, static_cast<Real>(k - kLeadingDigits)) + digits * kScalingError;
    Require(std::fabs(scaled - digits) <= bound);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kRealBytes + 2) return 0;
    Real value = 0;
    std::memcpy(&value, data, kRealBytes);
    // Precisions around and beyond the limits 2 and 18.
    const int precision = static_cast<int>(data[kRealBytes]) % 24 - 2;
    const char separator = data[kRealBytes + 1] % 2 ? ',' : '.';

    std::uint16_t signAndExponent = 0;
    std::memcpy(&signAndExponent, data + 8, sizeof signAndExponent);
    const int exponent = signAndExponent & kExponentBits;
    const bool integerBit = (data[7] & 0x80) != 0;
    const std::string text = quillon::FloatToStrF(value, quillon::FloatFormat::General, precision, 0, separator);
    // Infinities, not-a-numbers and the patterns the unit refuses as operands
    // (a nonzero exponent without the integer bit: they behave as NaN).
    if (exponent == kExponentBits || (exponent != 0 && !integerBit)) {
        if (std::isinf(value)) {
            Require(text == (std::signbit(value) ? "-INF" : "INF"));
        } else {
            Require(text == "NAN" || text == "-NAN");
        }
        return 0;
    }
    // A pseudo-denormal (exponent 0 with the integer bit) is never the result
    // of arithmetic; the C library prints it by its bits as if the integer bit
    // were clear, while the unit reads it 2^-16382 larger. Only its form is checked.
    if (exponent == 0 && integerBit) {
        ReadSpelling(text, separator);
        return 0;
    }
    if (value == 0) {
        Require(text == "0");
        return 0;
    }
    CheckFinite(value, precision, separator);
    return 0;
}
