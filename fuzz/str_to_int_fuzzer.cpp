// StrToInt on any text, checked against the standard library's conversions:
// it accepts exactly the texts of the documented grammar, with their value,
// and raises ConvertError for everything else.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "toolkit/errors.h"
#include "toolkit/number_text.h"

namespace {

// All of `digits` as a number in `base`, nullopt when anything is left over
// or the value does not fit 64 bits.
std::optional<std::uint64_t> WholeNumber(std::string_view digits, int base) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<std::int32_t> Expected(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (!text.starts_with(prefix)) continue;
        const std::optional<std::uint64_t> bits = WholeNumber(text.substr(prefix.size()), 16);
        if (!bits || *bits > UINT32_MAX) return std::nullopt;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(*bits));
    }
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    // from_chars reads no sign itself here: a second sign is left over.
    const std::optional<std::uint64_t> magnitude = WholeNumber(text, 10);
    const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : INT32_MAX;
    if (!magnitude || *magnitude > limit) return std::nullopt;
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(*magnitude)
                                              : static_cast<std::int64_t>(*magnitude));
}

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = Expected(text);
    std::optional<int> read;
    try {
        read = quillon::StrToInt(text);
    } catch (const quillon::ConvertError&) {
    }
    Require(read == expected);
    if (read) Require(quillon::StrToInt(quillon::IntToStr(*read)) == *read);
    return 0;
}
