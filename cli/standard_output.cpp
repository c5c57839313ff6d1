/*
 * Writes to the two standard streams under different rules: standard output gets its bytes
 * unchanged and a loss raises an error, while text for standard error is escaped first and its
 * write errors are ignored. The two signal functions change the whole process, so they must run
 * before the writes they are meant to affect.
 */
#include "cli/standard_output.h"

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "countfile/count_file_errors.h"

namespace quillon::cli {
namespace {

// Names standard output in its error messages, where a file's path would be.
constexpr const char* kStandardOutputName = "standard output";

// The C1 control characters U+0080 to U+009F in UTF-8: this lead byte, then
// a continuation byte up to the last one.
constexpr unsigned char kC1Lead = 0xC2;
constexpr unsigned char kLastC1Continuation = 0x9F;
constexpr unsigned char kDelete = 0x7F;

bool IsControl(std::string_view text, std::size_t i, bool keepLineFeeds) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Decided before the range test below, which would count the line feed as a control character.
    if (byte == '\n') return !keepLineFeeds;
    if (byte < ' ' || byte == kDelete) return true;
    return byte == kC1Lead && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= kLastC1Continuation;
}

void AppendEscaped(std::string& out, unsigned char byte) {
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
    out += escaped;
}

std::string Escaped(std::string_view text, bool keepLineFeeds) {
    std::string safe;
    safe.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsControl(text, i, keepLineFeeds)) {
            safe += text[i];
        } else if (static_cast<unsigned char>(text[i]) == kC1Lead) {
            AppendEscaped(safe, static_cast<unsigned char>(text[i]));
            // IsControl has made sure that this second byte exists; advancing here keeps the loop
            // from handling it twice.
            AppendEscaped(safe, static_cast<unsigned char>(text[++i]));
        } else {
            AppendEscaped(safe, static_cast<unsigned char>(text[i]));
        }
    }
    return safe;
}

}  // namespace

std::string TerminalSafe(std::string_view text) { return Escaped(text, /*keepLineFeeds=*/true); }

std::string OneLine(std::string_view text) { return Escaped(text, /*keepLineFeeds=*/false); }

void EndQuietlyOnClosedPipe() { std::signal(SIGPIPE, SIG_DFL); }

void ReportFileSizeLimitAsError() { std::signal(SIGXFSZ, SIG_IGN); }

void WriteStandardOutput(std::string_view text) {
    // Cleared so that an older error is not reported for this write; EIO stands in when the
    // failure sets none.
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // fwrite may only fill the buffer, so a full disk can first show in the flush.
    if (!written || std::fflush(stdout) != 0) throw InOutError(errno == 0 ? EIO : errno, kStandardOutputName);
}

void WriteStandardError(std::string_view text) {
    const std::string safe = TerminalSafe(text);
    std::fwrite(safe.data(), 1, safe.size(), stderr);
    std::fflush(stderr);
}

}  // namespace quillon::cli
