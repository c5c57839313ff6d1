#pragma once
// Text from files and file names is bytes; JSON must be UTF-8.

#include <string>
#include <string_view>

namespace quillon::cli {

// `text` with every byte that does not belong to a well-formed UTF-8
// sequence (a stray continuation byte, a cut or overlong sequence, a
// surrogate, a code point above U+10FFFF) replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

}  // namespace quillon::cli
