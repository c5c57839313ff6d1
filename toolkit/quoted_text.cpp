/*
 * Builds the quoted form in one pass over the bytes, counting a character at its first byte only.
 */
#include "toolkit/quoted_text.h"

#include "toolkit/byte_order_mark.h"

namespace quillon {
namespace {

constexpr std::string_view kByteOrderMarkShown = "<U+FEFF byte-order mark>";
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// A byte that begins a character, rather than continuing a UTF-8 sequence.
bool BeginsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

}  // namespace

std::string QuotedText(std::string_view text) {
    std::string quoted = "\"";
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The count is compared before it goes up, so the 41st character triggers the cut, while a
        // text of exactly 40 gets no ellipsis. Continuation bytes skip the count.
        if (BeginsCharacter(text[i]) && characters++ == kQuotedCharacters) {
            quoted += kEllipsis;
            break;
        }
        if (text.substr(i).starts_with(kUtf8ByteOrderMark)) {
            quoted += kByteOrderMarkShown;
            // The mark counts as one character; the loop's own ++i steps over its last byte.
            i += kUtf8ByteOrderMark.size() - 1;
        } else {
            quoted += text[i];
        }
    }
    return quoted + "\"";
}

}  // namespace quillon
