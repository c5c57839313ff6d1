#include "toolkit/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quillon {
namespace {

// The general format works on the 18 leading decimal digits of the value,
// so precision is limited to that; below 2 it is raised to 2.
constexpr int kLeadingDigits = 18;
constexpr int kMinPrecision = 2;

// Fixed notation is used down to 0.0001, i.e. a decimal exponent E of -3 in
// 0.d1d2... x 10^E.
constexpr int kSmallestFixedExponent = -3;

// |value| as 0.d1d2...dk x 10^exponent with d1 != 0, k <= precision and no
// trailing zeros.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

// The 18 leading digits of |value|, rounded to nearest with ties to even.
// glibc's printf converts long double exactly and rounds correctly in the
// current rounding mode, which is round-to-nearest-even.
DecimalDigits LeadingDigits(Real magnitude) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", kLeadingDigits - 1, magnitude);
    // buffer holds "d.ddddddddddddddddde[+-]x".
    std::string text(buffer);
    std::size_t exponentMark = text.find('e');
    DecimalDigits result;
    result.digits = text.substr(0, 1) + text.substr(2, exponentMark - 2);
    result.exponent = std::atoi(text.c_str() + exponentMark + 1) + 1;
    return result;
}

// Rounds the digit string to `precision` digits, half up, and drops
// trailing zeros.
void RoundHalfUp(DecimalDigits& number, int precision) {
    std::string& digits = number.digits;
    if (static_cast<int>(digits.size()) > precision) {
        bool roundUp = digits[precision] >= '5';
        digits.resize(precision);
        if (roundUp) {
            int position = precision - 1;
            while (position >= 0 && digits[position] == '9') digits[position--] = '0';
            if (position < 0) {
                digits = "1";
                ++number.exponent;
            } else {
                ++digits[position];
            }
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);
}

std::string FixedNotation(const DecimalDigits& number, char separator) {
    const std::string& digits = number.digits;
    if (number.exponent <= 0) {
        return "0" + std::string(1, separator) + std::string(-number.exponent, '0') + digits;
    }
    std::size_t integerDigits = number.exponent;
    if (digits.size() <= integerDigits) {
        return digits + std::string(integerDigits - digits.size(), '0');
    }
    return digits.substr(0, integerDigits) + separator + digits.substr(integerDigits);
}

std::string ScientificNotation(const DecimalDigits& number, char separator) {
    std::string text = number.digits.substr(0, 1);
    if (number.digits.size() > 1) text += separator + number.digits.substr(1);
    return text + "E" + std::to_string(number.exponent - 1);
}

}  // namespace

std::string FloatToStrF(Real value, FloatFormat /*format*/, int precision, int /*digits*/,
                        char decimalSeparator) {
    std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "INF";
    if (std::isnan(value)) return sign + "NAN";
    if (value == 0) return "0";

    precision = std::clamp(precision, kMinPrecision, kLeadingDigits);
    DecimalDigits number = LeadingDigits(std::fabs(value));
    RoundHalfUp(number, precision);

    bool fixed = number.exponent >= kSmallestFixedExponent && number.exponent <= precision;
    return sign + (fixed ? FixedNotation(number, decimalSeparator)
                         : ScientificNotation(number, decimalSeparator));
}

}  // namespace quillon
