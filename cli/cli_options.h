#pragma once
// The command line of quillon-fit:
//   quillon-fit [--json] [--seed N] [--jobs N] [--progress]
//               [--plot FILE [--size WxH] [--page-style]] FILE...

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillon::cli {

struct PlotOptions {
    std::string file;
    int width = 1200;   // pixels of the picture
    int height = 800;
    bool pageStyle = false;  // the printed page's pens and fonts instead of the window's
};

struct CliOptions {
    bool help = false;
    bool json = false;
    std::optional<std::uint64_t> seed;  // none: the clock seeds every fit
    int jobs = 1;                       // count files fitted at a time
    bool progress = false;
    std::optional<PlotOptions> plot;
    std::vector<std::string> files;
};

// A command line that does not follow the usage.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the arguments after the program name. "--" ends the options; a value
// may follow its option as the next argument or after "=". Raises UsageError.
CliOptions ParseArguments(const std::vector<std::string>& arguments);

// The text of --help, also shown after a usage error.
std::string UsageText();

}  // namespace quillon::cli
