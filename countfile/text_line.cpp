#include "countfile/text_line.h"

namespace quillon {

bool GetTextLine(std::istream& in, std::string& line, std::size_t maxLength) {
    using Traits = std::istream::traits_type;
    constexpr Traits::int_type kLineFeed = '\n';
    constexpr Traits::int_type kCarriageReturn = '\r';

    line.clear();
    const std::istream::sentry ready(in, /*noskipws=*/true);
    if (!ready) return true;
    std::streambuf& buffer = *in.rdbuf();
    // A file buffer throws when the read itself fails; the stream says so
    // with badbit, as its own reading functions do.
    try {
        for (Traits::int_type c = buffer.sbumpc(); c != Traits::eof(); c = buffer.sbumpc()) {
            if (c == kLineFeed) return true;
            if (c == kCarriageReturn) {
                if (buffer.sgetc() == kLineFeed) buffer.sbumpc();
                return true;
            }
            line += Traits::to_char_type(c);
            if (line.size() > maxLength) return false;
        }
        in.setstate(std::ios::eofbit);
    } catch (...) {
        in.setstate(std::ios::badbit);
    }
    return true;
}

}  // namespace quillon
