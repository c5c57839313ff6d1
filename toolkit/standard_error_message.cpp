/*
 * Writes the message and its newline to stderr in one call, then flushes.
 */
#include "toolkit/standard_error_message.h"

#include <cstdio>

namespace quillon {

void ShowMessageWithoutHandler(const std::string& text) {
    std::string line = text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace quillon
