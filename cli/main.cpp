// quillon-fit: the analysis of the desktop program for count files, from the shell.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/exit_status.h"
#include "cli/fit_files.h"

int main(int argc, char** argv) {
    using namespace quillon::cli;
    CliOptions options;
    try {
        options = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& error) {
        std::fprintf(stderr, "quillon-fit: %s\n\n%s", error.what(), UsageText().c_str());
        return kExitUsage;
    }
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return kExitFitted;
    }
    return FitFiles(options);
}
