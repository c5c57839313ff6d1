#pragma once
// A text of the user's (a cell, a line of a file) quoted in a message.

#include <cstddef>
#include <string>
#include <string_view>

namespace quillon {

// Characters of a quoted text that a message shows: enough to recognise a
// cell or the start of a line, few enough for one line of an error box.
inline constexpr std::size_t kQuotedCharacters = 40;

// `text` in double quotes. A longer text is cut after kQuotedCharacters
// characters (UTF-8 sequences are kept whole) and ends in "…"; a byte-order
// mark (U+FEFF), which no screen shows, appears as "<U+FEFF byte-order mark>".
std::string QuotedText(std::string_view text);

}  // namespace quillon
