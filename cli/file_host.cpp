/*
 * Writes a fatal stop to standard error under the shared lock, so that messages from parallel fits
 * do not mix.
 */
#include "cli/file_host.h"

#include "cli/standard_output.h"

namespace quillon::cli {

void FileHost::ShowFatalStop(const std::string& text) {
    std::lock_guard guard(lock_);
    WriteStandardError(OneLine(place_) + ": " + text + "\n");
}

}  // namespace quillon::cli
