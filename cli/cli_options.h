#pragma once
// The command line of quillon-fit:
//   quillon-fit [--json | --csv] [--stats] [--model conditions|rating|both]
//               [--fast] [--seed N] [--jobs N] [--progress]
//               [--by COLUMN[,COLUMN...] [--counts YN,NN,YS,NS]]
//               [--plot FILE] [--plot-prob FILE] [--size WxH] [--page-style]
//               [--figure FILE] FILE...
//   quillon-fit --compare [--summary] ... (see UsageText)

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/analyses.h"

namespace quillon::cli {

// Pixels of the --plot picture without --size.
inline constexpr int kPlotWidth = 1200;
inline constexpr int kPlotHeight = 800;

struct PlotOptions {
    std::string file;
    int width = kPlotWidth;  // pixels of the picture
    int height = kPlotHeight;
    bool pageStyle = false;  // the printed page's pens and fonts instead of the window's
};

// Pixels of the probability-space picture without --size: it is square, as
// both its axes run from 0 to 1.
inline constexpr int kProbabilityPlotSide = 800;

// Which analyses of each table are reported.
using ModelChoice = api::ModelChoice;
using api::IncludesConditions;
using api::IncludesRating;

enum class OutputFormat {
    Text,  // the reports as the window shows them
    Json,  // JSON Lines, one object per file
    Csv,   // one line per file and model, after a heading line
};

struct CliOptions {
    bool help = false;
    bool version = false;  // --version: print the version and end
    OutputFormat format = OutputFormat::Text;
    bool stats = false;  // the statistics after the text reports
    ModelChoice model = ModelChoice::Conditions;
    bool fast = false;                  // every fit without the minimiser: the trust-region search and the polish
    std::optional<std::uint64_t> seed;  // none: the clock seeds every fit
    int jobs = 1;                       // count files fitted at a time
    bool progress = false;
    std::optional<PlotOptions> plot;
    std::optional<PlotOptions> probabilityPlot;  // --plot-prob
    std::optional<std::string> figure;           // --figure: the picture at a paper's size
    // --by: the files are long-format tables grouped by these columns ("-"
    // for standard input); empty: count files.
    std::vector<std::string> groupBy;
    std::optional<std::array<std::string, 4>> countColumns;  // --counts; none: the usual headings
    // --compare: the conditions of each participant fitted jointly. With
    // --by the column whose values name the conditions; without it the
    // count files are the conditions of one participant (column empty).
    bool compare = false;
    std::string compareColumn;
    bool summary = false;  // --summary: the group summary after the participants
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
