#include "cli/cli_options.h"

#include <charconv>
#include <limits>

#include "cli/plot_format.h"

namespace quillon::cli {
namespace {

// Largest side of a --plot picture: enough for any print, and it keeps the
// image's memory below half a gigabyte.
constexpr int kMaxPlotSide = 10000;

// Most count files fitted at once; each takes two threads.
constexpr int kMaxJobs = 256;

template <class Integer>
Integer ParseWhole(const std::string& option, std::string_view text, Integer low, Integer high) {
    Integer value{};
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || status != std::errc() || end != text.data() + text.size() || value < low ||
        value > high) {
        throw UsageError(option + " wants a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not \"" + std::string(text) + "\"");
    }
    return value;
}

void ParseSize(std::string_view text, PlotOptions& plot) {
    const auto cross = text.find('x');
    if (cross == std::string_view::npos) {
        throw UsageError("--size wants WIDTHxHEIGHT in pixels, such as 1200x800, not \"" + std::string(text) + "\"");
    }
    plot.width = ParseWhole<int>("--size", text.substr(0, cross), 1, kMaxPlotSide);
    plot.height = ParseWhole<int>("--size", text.substr(cross + 1), 1, kMaxPlotSide);
}

class ArgumentReader {
public:
    explicit ArgumentReader(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    CliOptions Read() {
        for (index_ = 0; index_ < arguments_.size(); ++index_) {
            const std::string& argument = arguments_[index_];
            if (filesOnly_ || argument.size() < 2 || argument[0] != '-') {
                options_.files.push_back(argument);
            } else if (argument == "--") {
                filesOnly_ = true;
            } else {
                ReadOption(argument);
            }
        }
        if (!options_.help) Check();
        return options_;
    }

private:
    void ReadOption(const std::string& argument) {
        const auto equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        if (equals != std::string::npos) inlineValue_ = argument.substr(equals + 1);
        else inlineValue_.reset();

        if (name == "--help" || name == "-h") Flag(name, options_.help);
        else if (name == "--json") Flag(name, options_.json);
        else if (name == "--progress") Flag(name, options_.progress);
        else if (name == "--page-style") Flag(name, pageStyle_);
        else if (name == "--seed")
            options_.seed = ParseWhole<std::uint64_t>(name, Value(name), 0, std::numeric_limits<std::uint64_t>::max());
        else if (name == "--jobs") options_.jobs = ParseWhole<int>(name, Value(name), 1, kMaxJobs);
        else if (name == "--plot") plot_.file = Value(name);
        else if (name == "--size") {
            ParseSize(Value(name), plot_);
            sizeGiven_ = true;
        } else throw UsageError("unknown option " + name);
    }

    void Flag(const std::string& name, bool& flag) {
        if (inlineValue_) throw UsageError(name + " takes no value");
        flag = true;
    }

    std::string Value(const std::string& name) {
        if (inlineValue_) return *inlineValue_;
        if (++index_ >= arguments_.size()) throw UsageError(name + " needs a value");
        return arguments_[index_];
    }

    void Check() {
        if (options_.files.empty()) throw UsageError("no count file given");
        if (plot_.file.empty()) {
            if (sizeGiven_ || pageStyle_) throw UsageError("--size and --page-style go with --plot FILE");
            return;
        }
        if (options_.files.size() > 1) throw UsageError("--plot draws one count file; " +
                                                        std::to_string(options_.files.size()) + " were given");
        if (!PlotFormatOf(plot_.file)) {
            throw UsageError(std::string("--plot writes ") + (SvgAvailable() ? ".png, .pdf or .svg" : ".png or .pdf") +
                             " files, not \"" + plot_.file + "\"" +
                             (SvgAvailable() ? "" : " (this build has no SVG support)"));
        }
        plot_.pageStyle = pageStyle_;
        options_.plot = plot_;
    }

    const std::vector<std::string>& arguments_;
    std::size_t index_ = 0;
    std::optional<std::string> inlineValue_;
    bool filesOnly_ = false;
    bool sizeGiven_ = false;
    bool pageStyle_ = false;
    PlotOptions plot_;
    CliOptions options_;
};

}  // namespace

CliOptions ParseArguments(const std::vector<std::string>& arguments) { return ArgumentReader(arguments).Read(); }

std::string UsageText() {
    std::string text =
        "Usage: quillon-fit [--json] [--seed N] [--jobs N] [--progress]\n"
        "                   [--plot FILE [--size WxH] [--page-style]] FILE...\n"
        "\n"
        "Fits the binormal signal-detection model to each count file (one row per\n"
        "line: YES/Noise, NO/Noise, YES/Signal, NO/Signal) by maximum likelihood,\n"
        "first with equal variances, then with unequal variances, and prints both\n"
        "reports.\n"
        "\n"
        "  --json          one JSON object per file (JSON Lines) instead of the reports\n"
        "  --seed N        seed the minimiser's restart shake, so runs repeat exactly\n"
        "                  (default: the clock)\n"
        "  --jobs N        fit up to N files at a time (default 1); output keeps the\n"
        "                  order of the arguments\n"
        "  --progress      write the minimiser's progress lines to standard error\n"
        "  --plot FILE     draw the ROC plot of the (single) count file to FILE,\n";
    text += SvgAvailable() ? "                  a .png, .pdf or .svg file\n"
                           : "                  a .png or .pdf file (this build has no SVG support)\n";
    text +=
        "  --size WxH      size of the plot in pixels (default 1200x800)\n"
        "  --page-style    draw the plot with the printed page's pens and fonts\n"
        "  --help          show this text\n"
        "\n"
        "Exit status: 0 every file was fitted; 1 a file could not be read, its table\n"
        "is invalid or has too many rows, or a plot could not be written; 2 usage\n"
        "error; 3 a numerical failure ended a fit. Errors go to standard error as\n"
        "FILE:LINE: message.\n";
    return text;
}

}  // namespace quillon::cli
