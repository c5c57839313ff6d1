// quillon-fit: the analysis of the desktop program for count files, from the shell.

#include <cstdio>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "cli/cli_options.h"
#include "cli/compare_study.h"
#include "cli/exit_status.h"
#include "cli/fit_files.h"
#include "cli/standard_output.h"
#include "countfile/count_file_errors.h"
#include "toolkit/version.h"

namespace {

// Written as it stands, without building a string: there may be no memory for one.
constexpr const char* kOutOfMemoryMessage =
    "quillon-fit: out of memory; the results before this point are written, the rest are not\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace quillon::cli;
    EndQuietlyOnClosedPipe();
    ReportFileSizeLimitAsError();
    CliOptions options;
    try {
        options = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& error) {
        WriteStandardError("quillon-fit: " + std::string(error.what()) + "\n\n" + UsageText());
        return kExitUsage;
    }
    try {
        if (options.help) {
            WriteStandardOutput(UsageText());
            return kExitFitted;
        }
        if (options.version) {
            WriteStandardOutput(std::string("quillon-fit ") + quillon::kQuillonVersion + "\n");
            return kExitFitted;
        }
        return options.compare ? CompareStudy(options) : FitFiles(options);
    } catch (const quillon::InOutError& error) {
        WriteStandardError("quillon-fit: " + std::string(error.what()) + "\n");
        return kExitOutputLost;
    } catch (const std::bad_alloc&) {
        std::fputs(kOutOfMemoryMessage, stderr);
        return kExitOutOfMemory;
    } catch (const std::system_error& error) {
        // A thread that cannot be started (too many processes, too little memory).
        WriteStandardError("quillon-fit: " + std::string(error.what()) + "\n");
        return kExitOutOfMemory;
    }
}
