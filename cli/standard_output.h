#pragma once
// Standard output carries quillon-fit's results, so every write to it is
// checked: results that do not arrive must not end in a status of success.

#include <string>
#include <string_view>

namespace quillon::cli {

// Lets a closed pipe end the program as it ends other Unix tools: quietly,
// killed by SIGPIPE. A parent that ignores the signal would otherwise pass
// that on to us and turn the lost output into write errors.
void EndQuietlyOnClosedPipe();

// A write beyond the file size limit (ulimit -f) would kill the program with
// SIGXFSZ, leaving no word of what was lost; ignored, the write fails with
// EFBIG instead and is reported like a full disk.
void ReportFileSizeLimitAsError();

// Writes `text` to standard output and flushes it. Raises InOutError
// ("Disk full: standard output", …) when the bytes do not all arrive.
void WriteStandardOutput(std::string_view text);

// `text` with every control character but the line feed written as \xNN:
// a file name or a cell can hold bytes that a terminal would obey (clear
// the screen, retitle the window) rather than show.
std::string TerminalSafe(std::string_view text);

// `text` with every control character written as \xNN, the line feed too: a
// file name or a value of the input kept on its line, so that it cannot
// start a line of its own that looks like one of ours ("FILE:LINE: ...").
std::string OneLine(std::string_view text);

// Writes TerminalSafe(`text`) to standard error. Nothing is left to report
// a failure of it to, so none is.
void WriteStandardError(std::string_view text);

}  // namespace quillon::cli
