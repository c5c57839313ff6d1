#include "toolkit/number_text.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "toolkit/errors.h"

namespace quillon {
namespace {

// Largest magnitudes a cell may spell: a decimal value must fit a signed
// 32-bit integer, a hexadecimal one may use all 32 bits.
constexpr std::int64_t kMaxDecimal = 2147483647;
constexpr std::int64_t kMaxNegativeDecimal = 2147483648;
constexpr std::int64_t kMaxHexadecimal = 0xFFFFFFFF;

std::optional<int> HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Reads a non-empty run of digits in `base` that makes up the whole of
// `digits`; nullopt when a character is not a digit or the value exceeds
// `limit`.
std::optional<std::int64_t> ReadDigits(std::string_view digits, int base, std::int64_t limit) {
    if (digits.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        std::optional<int> digit = HexDigitValue(c);
        if (!digit || *digit >= base) return std::nullopt;
        value = value * base + *digit;
        if (value > limit) return std::nullopt;
    }
    return value;
}

// The digits after a hexadecimal prefix, or nullopt when `text` has none.
std::optional<std::string_view> AfterHexPrefix(std::string_view text) {
    for (std::string_view prefix : {"$", "x", "X", "0x", "0X"}) {
        if (text.starts_with(prefix)) return text.substr(prefix.size());
    }
    return std::nullopt;
}

std::optional<int> ParseInteger(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    if (std::optional<std::string_view> hex = AfterHexPrefix(text)) {
        std::optional<std::int64_t> bits = ReadDigits(*hex, 16, kMaxHexadecimal);
        if (!bits) return std::nullopt;
        return static_cast<int>(static_cast<std::uint32_t>(*bits));
    }
    bool negative = false;
    if (text.starts_with('+') || text.starts_with('-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::optional<std::int64_t> magnitude =
        ReadDigits(text, 10, negative ? kMaxNegativeDecimal : kMaxDecimal);
    if (!magnitude) return std::nullopt;
    return static_cast<int>(negative ? -*magnitude : *magnitude);
}

}  // namespace

int StrToInt(std::string_view text) {
    std::optional<int> value = ParseInteger(text);
    if (!value) throw ConvertError("'" + std::string(text) + "' is not a valid integer value");
    return *value;
}

std::string IntToStr(long long value) { return std::to_string(value); }

std::string Trim(std::string_view text) {
    auto isBlankOrControl = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isBlankOrControl(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlankOrControl(text.back())) text.remove_suffix(1);
    return std::string(text);
}

Sentence NumberList(const std::vector<int>& numbers) {
    std::string first;
    for (std::size_t k = 0; k + 1 < numbers.size(); ++k) first += (k > 0 ? ", " : "") + IntToStr(numbers[k]);
    if (numbers.empty()) return Words("");
    const Sentence last = Words(IntToStr(numbers.back()));
    if (first.empty()) return last;
    return Said(QUILLON_SENTENCE("Numbers", "%1 and %2"), {Words(first), last});
}

Sentence RowList(const std::vector<int>& rows) {
    return Said(rows.size() == 1 ? QUILLON_SENTENCE("Numbers", "row %1") : QUILLON_SENTENCE("Numbers", "rows %1"),
                {NumberList(rows)});
}

}  // namespace quillon
