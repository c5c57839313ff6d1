#pragma once
// Conversions between numbers and the texts the user types and reads.

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/real.h"
#include "toolkit/sentence.h"

namespace quillon {

// Reads a cell text as a 32-bit signed integer: optional leading blanks
// (character 32 only), then an optional sign and decimal digits, or (without a
// sign) a hexadecimal number introduced by "$", "x", "X", "0x" or "0X".
// A decimal value must fit 32 signed bits; a hexadecimal one may use all 32
// bits and is read as signed ("$FFFFFFFF" is -1). Anything else raises
// ConvertError with "'<text>' is not a valid integer value".
int StrToInt(std::string_view text);

// Plain decimal, no leading zeros or blanks.
std::string IntToStr(long long value);

// Numbers as a list in words: "3", "2 and 5", "2, 5 and 7".
Sentence NumberList(const std::vector<int>& numbers);

// Rows named by their numbers: "row 3", "rows 2 and 5".
Sentence RowList(const std::vector<int>& rows);

// The text without leading and trailing characters at or below the blank.
std::string Trim(std::string_view text);

enum class FloatFormat { General };

// The general number format: at most `precision` (limited to 2..18)
// significant digits, fixed notation for 0.0001 <= |value| < 10^precision after
// rounding, otherwise scientific ("1.2346E-5", no plus sign, no leading
// zeros in the exponent). The digits are the 18 leading decimal digits of the
// exact value rounded ties to even, then rounded half up to `precision`.
// Zero (either sign) is "0"; infinities and not-a-numbers are "INF" and
// "NAN", with "-" when negative. `digits` has no effect in this format.
// `decimalSeparator` is the locale's (always '.' on the command line).
std::string FloatToStrF(Real value, FloatFormat format, int precision, int digits,
                        char decimalSeparator = '.');

}  // namespace quillon
