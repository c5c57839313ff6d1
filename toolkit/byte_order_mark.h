#pragma once
// The UTF-8 byte-order mark, U+FEFF, which some programs put at the start of
// a text file.

#include <string_view>

namespace quillon {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace quillon
