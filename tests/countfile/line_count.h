#pragma once
// How many rows the count-file reader must make of a text: one per line end
// (LF, CR LF or a lone CR), plus an unterminated last line; an empty text is
// read as one empty line.

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace quillon {

inline std::size_t LineCount(std::string_view text) {
    std::size_t ends = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool lineFeed = text[i] == '\n';
        const bool loneReturn = text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n');
        if (lineFeed || loneReturn) ++ends;
    }
    const bool openLast = !text.empty() && text.back() != '\n' && text.back() != '\r';
    return std::max<std::size_t>(1, ends + (openLast ? 1 : 0));
}

}  // namespace quillon
