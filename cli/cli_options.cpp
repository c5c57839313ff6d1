/*
 * Turns the program's arguments into one CliOptions, or throws a UsageError that says what is
 * wrong. ArgumentReader first reads the arguments in order, storing most values straight in
 * options_ and the rest in members of its own, because options may come in any order and their
 * combinations can be judged only once all are known. Check then tests those combinations and
 * fills in the options that depend on several arguments, such as the pictures with their sizes.
 * The free functions at the top parse single values and know nothing of the other options.
 * UsageText builds the help text, whose picture formats and sizes follow the build and the
 * constants.
 */
#include "cli/cli_options.h"

#include <charconv>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>
#include <limits>

#include "cli/compare_csv.h"
#include "cli/csv_output.h"
#include "countfile/long_format_reader.h"
#include "pictures/picture_file.h"

namespace quillon::cli {
namespace {

// Largest side of a --plot picture: enough for any print, and it keeps the
// image's memory below half a gigabyte.
constexpr int kMaxPlotSide = 10000;

// Most count files fitted at once; each takes two threads.
constexpr int kMaxJobs = 256;
// Points of a quadrature rule per random effect: the rule's nodes stay
// accurate well past this, and the tensor grid of two effects holds its square.
constexpr int kMostQuadraturePoints = 60;

// Accepts only plain digits, with a minus sign for signed types: std::from_chars skips no blanks
// and takes no plus sign. The bounds are inclusive, and the option's name serves only the error
// message.
template <class Integer>
Integer ParseWhole(const std::string& option, std::string_view text, Integer low, Integer high) {
    Integer value{};
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for the type shows in status, and trailing characters show in end: "12x"
    // parses as 12 but stops at the x, so it is refused. With --jobs, "300" parses whole and fails
    // only against the upper bound of 256.
    if (text.empty() || status != std::errc() || end != text.data() + text.size() || value < low ||
        value > high) {
        throw UsageError(option + " wants a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not \"" + std::string(text) + "\"");
    }
    return value;
}

// Width and height in pixels, used both for the value of --size and for the standard size of each
// kind of picture.
struct PictureSize {
    int width = 0;
    int height = 0;
};

// Splits at the first lower-case x: "1200x800" is cut at position 4 into "1200" and "800". A
// missing side leaves an empty part and "1200x800x2" leaves "800x2", both of which ParseWhole
// refuses.
PictureSize ParseSize(std::string_view text) {
    const auto cross = text.find('x');
    if (cross == std::string_view::npos) {
        throw UsageError("--size wants WIDTHxHEIGHT in pixels, such as 1200x800, not \"" + std::string(text) + "\"");
    }
    // Braced initialisers are evaluated left to right, so when both sides are wrong the message is
    // about the width.
    return {ParseWhole<int>("--size", text.substr(0, cross), 1, kMaxPlotSide),
            ParseWhole<int>("--size", text.substr(cross + 1), 1, kMaxPlotSide)};
}

// The names must match exactly, in lower case; an empty value is refused like an unknown one.
ModelChoice ParseModel(const std::string& text) {
    if (text == "conditions") return ModelChoice::Conditions;
    if (text == "rating") return ModelChoice::Rating;
    if (text == "both") return ModelChoice::Both;
    throw UsageError("--model wants conditions, rating or both, not \"" + text + "\"");
}

// A comma-separated list of column headings, none of them empty and none
// named twice (as the input's heading is read: in any case).
std::vector<std::string> ParseColumns(const std::string& option, const std::string& text) {
    // Holds the headings as they were typed; folding is used only to compare them, so messages and
    // callers see the user's own spelling.
    std::vector<std::string> names;
    std::size_t start = 0;
    // The loop ends only by the return or a throw. For "a,b" the first comma is at 1 and gives
    // "a"; start becomes 2, no further comma is found, and substr cuts the huge length npos - 2
    // down to the rest, "b".
    for (std::size_t comma = text.find(',');; comma = text.find(',', start)) {
        const std::string name = text.substr(start, comma - start);
        // Catches an empty text, a doubled comma and a trailing one. For "a," start reaches 2, the
        // length of the text, where substr still gives an empty string instead of throwing.
        if (name.empty())
            throw UsageError(option + " wants column headings separated by commas, not \"" + text + "\"");
        for (const std::string& before : names) {
            if (FoldedHeading(before) == FoldedHeading(name))
                throw UsageError(option + " names the column \"" + name + "\" twice");
        }
        names.push_back(name);
        // Tested only after the name is stored, since the last heading has no comma behind it.
        if (comma == std::string::npos) return names;
        start = comma + 1;
    }
}

// The position gives each heading its meaning, so the order must stay YES/Noise, NO/Noise,
// YES/Signal, NO/Signal. ParseColumns has already refused empty and repeated headings, so the four
// differ.
std::array<std::string, 4> ParseCountColumns(const std::string& text) {
    const std::vector<std::string> names = ParseColumns("--counts", text);
    if (names.size() != 4) {
        throw UsageError("--counts wants the four headings of YES/Noise, NO/Noise, YES/Signal and NO/Signal, not \"" +
                         text + "\"");
    }
    return {names[0], names[1], names[2], names[3]};
}

// Reads one command line and is then spent: the flags and options_ gather over a single call of
// Read and are not reset. Errors leave as UsageError from whichever step finds them first, so a
// caller gets either a complete result or none.
class ArgumentReader {
public:
    explicit ArgumentReader(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    // Works in three steps: a look ahead for --by, the reading proper, then the checks across
    // options. The look ahead must come first because ReadCompare needs its answer to decide
    // whether the next argument is a column or a count file.
    CliOptions Read() {
        // --compare takes a column only with --by, which may come after it.
        for (const std::string& argument : arguments_) {
            // Whatever follows "--" is a file name, so a "--by" found there must not count as the
            // option.
            if (argument == "--") break;
            if (argument == "--by" || argument.starts_with("--by=")) byGiven_ = true;
        }
        // index_ is a member because Value moves it on when an option takes the next argument.
        // With "--jobs 4 a.txt" the option is read at 0, Value steps to 1, and the loop goes on at
        // 2 with the file.
        for (index_ = 0; index_ < arguments_.size(); ++index_) {
            const std::string& argument = arguments_[index_];
            // The size test lets a lone "-" through as a file, the name that stands for standard
            // input with --by. After "--", names that begin with a dash are files too.
            if (filesOnly_ || argument.size() < 2 || argument[0] != '-') {
                options_.files.push_back(argument);
            } else if (argument == "--") {
                // The marker itself is not kept as a file; a second "--" would be, since
                // filesOnly_ is then already set.
                filesOnly_ = true;
            } else {
                ReadOption(argument);
            }
        }
        // Help and version need no count file, so the checks are left out for them. Errors found
        // while reading, such as an unknown option, are still thrown, because they come before
        // this line.
        if (!options_.help && !options_.version) Check();
        return options_;
    }

private:
    // Cuts at the first equals sign only, so a value may contain more of them: "--plot=a=b.png"
    // gives the name "--plot" and the value "a=b.png". Without an equals sign, substr up to npos
    // takes the whole argument as the name.
    void ReadOption(const std::string& argument) {
        const auto equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        // Must be set or cleared for each option; a value left from the one before would be taken
        // by the next option that wants one. "--by=" gives a value that is present but empty,
        // which is different from none.
        if (equals != std::string::npos) inlineValue_ = argument.substr(equals + 1);
        else inlineValue_.reset();

        // Each branch either takes a value through Value or refuses one through Flag or Format,
        // and ReadCompare does one or the other depending on --by. An option with a value given
        // twice keeps the last one. --fast sets only fastGiven_, which serves the checks, as it
        // names the default way.
        if (name == "--help" || name == "-h") Flag(name, options_.help);
        else if (name == "--version") Flag(name, options_.version);
        else if (name == "--json") Format(name, OutputFormat::Json);
        else if (name == "--csv") Format(name, OutputFormat::Csv);
        else if (name == "--stats") Flag(name, options_.stats);
        else if (name == "--model") options_.model = ParseModel(Value(name));
        else if (name == "--progress") Flag(name, options_.progress);
        else if (name == "--fast") Flag(name, fastGiven_);
        else if (name == "--minimiser") Flag(name, options_.minimiser);
        else if (name == "--page-style") Flag(name, pageStyle_);
        else if (name == "--seed")
            options_.seed = ParseWhole<std::uint64_t>(name, Value(name), 0, std::numeric_limits<std::uint64_t>::max());
        else if (name == "--jobs") options_.jobs = ParseWhole<int>(name, Value(name), 1, kMaxJobs);
        else if (name == "--plot") plotFile_ = Value(name);
        else if (name == "--plot-prob") probabilityPlotFile_ = Value(name);
        else if (name == "--figure") options_.figure = Value(name);
        else if (name == "--size") size_ = ParseSize(Value(name));
        else if (name == "--by") options_.groupBy = ParseColumns(name, Value(name));
        else if (name == "--counts") options_.countColumns = ParseCountColumns(Value(name));
        else if (name == "--compare") ReadCompare(name);
        else if (name == "--summary") Flag(name, options_.summary);
        else if (name == "--hierarchical") options_.hierarchicalColumn = Value(name);
        else if (name == "--quadrature") quadrature_ = ParseWhole<int>(name, Value(name), 1, kMostQuadraturePoints);
        else throw UsageError("unknown option " + name);
    }

    // With --by the option takes a column, inline or as the next argument. Without it the next
    // argument is left alone, so that in "--compare a.txt b.txt" both names reach the list of
    // files.
    void ReadCompare(const std::string& name) {
        options_.compare = true;
        if (byGiven_) {
            // Going through ParseColumns refuses an empty heading, and a list such as "a,b" fails
            // the test for one column.
            const std::vector<std::string> columns = ParseColumns(name, Value(name));
            if (columns.size() != 1) throw UsageError(name + " wants the heading of one column with --by");
            options_.compareColumn = columns.front();
        } else if (inlineValue_) {
            throw UsageError(name + " takes a column only with --by; without it the count files are the conditions");
        }
    }

    void Format(const std::string& name, OutputFormat format) {
        if (inlineValue_) throw UsageError(name + " takes no value");
        // Text stands for no format chosen so far. Repeating the same format is accepted; only a
        // change from one to the other is an error.
        if (options_.format != OutputFormat::Text && options_.format != format) {
            throw UsageError("--json and --csv cannot be given together");
        }
        options_.format = format;
    }

    // The reference may point into options_ or to a member of the reader, so one function serves
    // both kinds of switch. Giving a switch twice changes nothing.
    void Flag(const std::string& name, bool& flag) {
        if (inlineValue_) throw UsageError(name + " takes no value");
        flag = true;
    }

    // Call it at most once per option: without an inline value it uses up the next argument, and a
    // second call would swallow the one after. The next argument is taken even if it looks like an
    // option, so "--jobs --json" fails in ParseWhole as not being a number.
    std::string Value(const std::string& name) {
        if (inlineValue_) return *inlineValue_;
        if (++index_ >= arguments_.size()) throw UsageError(name + " needs a value");
        return arguments_[index_];
    }

    // Runs once all arguments are read. The order of the tests decides which message a user with
    // several mistakes sees, since the first failure throws. It also completes options_: the
    // quadrature points and the two plots are set here and not while reading.
    void Check() {
        if (options_.files.empty()) throw UsageError("no count file given");
        if (fastGiven_ && options_.minimiser) throw UsageError("--fast and --minimiser cannot be given together");
        if (options_.stats && options_.format != OutputFormat::Text) {
            throw UsageError("--stats goes with the text reports; --json and --csv always carry the statistics");
        }
        if (options_.countColumns && options_.groupBy.empty()) throw UsageError("--counts goes with --by");
        if (options_.summary && (!options_.compare || options_.groupBy.empty()))
            throw UsageError("--summary goes with --by and --compare: it summarises the participants");
        // When both modes are asked for, CheckCompare comes first, and CheckHierarchical then
        // refuses the pair if the comparison alone was in order.
        if (options_.compare) CheckCompare();
        if (!options_.hierarchicalColumn.empty()) CheckHierarchical();
        // quadrature_ is optional so that a value given without --hierarchical can be noticed;
        // when it is not given, options_.quadraturePoints keeps its default.
        if (quadrature_ && options_.hierarchicalColumn.empty()) throw UsageError("--quadrature goes with --hierarchical");
        if (quadrature_) options_.quadraturePoints = *quadrature_;
        // The --by headings become columns of the CSV output, where one that matches a built-in
        // column would be ambiguous. The comparison writes other columns than the plain fits,
        // hence the two tests.
        if (options_.format == OutputFormat::Csv) {
            for (const std::string& name : options_.groupBy) {
                if (options_.compare ? IsCompareCsvColumn(name) : IsCsvOutputColumn(name))
                    throw UsageError("--by " + name + ": --csv writes a column \"" + name +
                                     "\" of its own; rename the input's column, or use --json");
            }
        }
        // For the two plots an empty name means not asked for, while the figure is optional and
        // counts as soon as it is present.
        const bool drawn = !plotFile_.empty() || !probabilityPlotFile_.empty() || options_.figure;
        if (!options_.groupBy.empty() && drawn) {
            throw UsageError("--plot, --plot-prob and --figure draw one count file; --by gives a table per group");
        }
        // --figure does not satisfy this test: the figure has a fixed size and look, so --size and
        // --page-style would have nothing to act on.
        if (plotFile_.empty() && probabilityPlotFile_.empty() && (size_ || pageStyle_)) {
            throw UsageError("--size and --page-style go with --plot or --plot-prob FILE");
        }
        // Everything below concerns pictures only. The list of files is known not to be empty, so
        // after the next test there is exactly one.
        if (!drawn) return;
        if (options_.files.size() > 1) {
            throw UsageError("--plot, --plot-prob and --figure draw one count file; " +
                             std::to_string(options_.files.size()) + " were given");
        }
        if (options_.figure) CheckPictureFile("--figure", *options_.figure);
        // Each plot brings its own standard size, but a given --size replaces both: with --size
        // 800x600 the ROC plot and the probability plot are both 800 by 600.
        if (!plotFile_.empty()) options_.plot = Picture("--plot", plotFile_, {kPlotWidth, kPlotHeight});
        if (!probabilityPlotFile_.empty()) {
            options_.probabilityPlot =
                Picture("--plot-prob", probabilityPlotFile_, {kProbabilityPlotSide, kProbabilityPlotSide});
        }
        // Comes after the format checks, so a name with an unusable ending is reported before any
        // clash between files.
        CheckPictureTargets();
    }

    // Each picture a file of its own, and none of them the input: one would
    // replace the other, or the count file read.
    void CheckPictureTargets() const {
        std::vector<std::pair<std::string, std::string>> pictures;  // option, file
        if (!plotFile_.empty()) pictures.emplace_back("--plot", plotFile_);
        if (!probabilityPlotFile_.empty()) pictures.emplace_back("--plot-prob", probabilityPlotFile_);
        if (options_.figure) pictures.emplace_back("--figure", *options_.figure);
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            // Running j below i compares each pair once, three pairs for three pictures, and names
            // the options in the fixed order of the list above, not in the order they were typed.
            for (std::size_t j = 0; j < i; ++j) {
                if (SameFile(pictures[i].second, pictures[j].second)) {
                    throw UsageError(pictures[j].first + " and " + pictures[i].first + " both write \"" +
                                     pictures[i].second + "\"; give each picture a file of its own");
                }
            }
            for (const std::string& input : options_.files) {
                if (SameFile(pictures[i].second, input)) {
                    throw UsageError(pictures[i].first + " would write over the count file \"" + input + "\"");
                }
            }
        }
    }

    // Whether two names reach one file: the same file where both exist, else
    // the same path once links and "." and ".." are resolved.
    static bool SameFile(const std::string& first, const std::string& second) {
        // With an error code, equivalent returns false instead of throwing when a file does not
        // exist, which is usual for a picture still to be written. It also finds two links to one
        // file, which a comparison of paths alone could miss.
        std::error_code missing;
        if (std::filesystem::equivalent(first, second, missing)) return true;
        std::error_code firstUnknown;
        std::error_code secondUnknown;
        // weakly_canonical resolves the part of the path that exists and tidies the rest by its
        // text, so "./a.png" and "a.png" agree before either is written. Making the path absolute
        // first ties a relative name to the working directory even if none of it exists yet.
        const std::filesystem::path a = std::filesystem::weakly_canonical(std::filesystem::absolute(first), firstUnknown);
        const std::filesystem::path b =
            std::filesystem::weakly_canonical(std::filesystem::absolute(second), secondUnknown);
        // If either path could not be resolved, only the names as typed are left to compare.
        return firstUnknown || secondUnknown ? first == second : a == b;
    }

    // Tests first what no comparison allows, then branches: with --by the conditions are the
    // values of a column, without it they are the count files themselves.
    void CheckCompare() const {
        if (options_.stats) throw UsageError("--stats does not go with --compare, which reports its own tests");
        if (options_.progress) throw UsageError("--progress does not go with --compare: the joint fits show no progress");
        if (options_.model == ModelChoice::Both)
            throw UsageError("--compare fits one design: --model conditions or rating, not both");
        if (!plotFile_.empty() || !probabilityPlotFile_.empty() || options_.figure || size_ || pageStyle_) {
            throw UsageError("--plot, --plot-prob, --figure, --size and --page-style draw one table; --compare "
                             "fits several together");
        }
        if (!options_.groupBy.empty()) {
            for (const std::string& name : options_.groupBy) {
                // Within one --by group such a column has a single value, so there would be no
                // conditions to compare. Headings are folded because the input's heading is
                // matched in any case.
                if (FoldedHeading(name) == FoldedHeading(options_.compareColumn))
                    throw UsageError("--compare " + options_.compareColumn + " is one of the --by columns");
            }
            // With --by a single file can hold every condition, so the rules below about the
            // number of files and repeated names do not apply.
            return;
        }
        if (options_.files.size() < 2)
            throw UsageError("--compare wants two or more count files, one per condition");
        for (std::size_t i = 0; i < options_.files.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (options_.files[i] == options_.files[j])
                    throw UsageError("--compare names the count file \"" + options_.files[i] + "\" twice");
            }
        }
    }

    // Refuses options of the other modes instead of ignoring them, so that nobody takes them to
    // have had an effect on the fit.
    void CheckHierarchical() const {
        if (options_.groupBy.empty()) throw UsageError("--hierarchical goes with --by, whose columns name the participants");
        if (options_.compare || options_.summary)
            throw UsageError("--hierarchical fits the study as one model; not with --compare or --summary");
        // --fast is refused although it names the default way, which is why fastGiven_ is kept
        // apart. An explicit "--model conditions" passes, since only the resulting value is
        // compared.
        if (options_.stats || options_.progress || fastGiven_ || options_.minimiser || options_.seed ||
            options_.model != ModelChoice::Conditions)
            throw UsageError("--hierarchical fits the conditions design by its own search: not with --stats, --progress, "
                             "--fast, --minimiser, --seed or --model");
        if (!plotFile_.empty() || !probabilityPlotFile_.empty() || options_.figure || size_ || pageStyle_)
            throw UsageError("--plot, --plot-prob, --figure, --size and --page-style draw one table; --hierarchical "
                             "fits a study");
        // A column cannot name both the participant and the condition: each participant would then
        // have one condition of its own, and the effects of the two could not be told apart.
        for (const std::string& name : options_.groupBy) {
            if (FoldedHeading(name) == FoldedHeading(options_.hierarchicalColumn))
                throw UsageError("--hierarchical " + options_.hierarchicalColumn + " is one of the --by columns");
        }
    }

    // Judges the file by its name alone and writes nothing, so a wrong ending is reported while
    // the arguments are checked. The formats listed in the message follow what this build can
    // write.
    static void CheckPictureFile(const std::string& option, const std::string& file) {
        if (!WritablePictureFormatOf(file)) {
            throw UsageError(option + " writes " + (SvgPicturesAvailable() ? ".png, .pdf or .svg" : ".png or .pdf") +
                             " files, not \"" + file + "\"" +
                             (SvgPicturesAvailable() ? "" : " (this build has no SVG support)"));
        }
    }

    // Checks the format, then uses the size from --size or else the standard one passed in. The
    // page style applies to every plot made here.
    PlotOptions Picture(const std::string& option, const std::string& file, PictureSize standard) const {
        CheckPictureFile(option, file);
        const PictureSize size = size_.value_or(standard);
        return {file, size.width, size.height, pageStyle_};
    }

    // A reference, not a copy: the list must outlive the reader.
    const std::vector<std::string>& arguments_;
    // Position of the argument being read, shared by the loop in Read and by Value.
    std::size_t index_ = 0;
    // The text after the equals sign of the current option, valid only until the next option is
    // read.
    std::optional<std::string> inlineValue_;
    bool filesOnly_ = false;
    // Set by the look ahead before any option is read, so it holds wherever --by stands.
    bool byGiven_ = false;
    bool fastGiven_ = false;  // --fast: the default way, named
    std::optional<int> quadrature_;
    std::optional<PictureSize> size_;
    bool pageStyle_ = false;
    std::string plotFile_;
    std::string probabilityPlotFile_;
    CliOptions options_;
};

}  // namespace

// The reader is a temporary that ends with this statement, so its reference to the arguments
// cannot outlast them; the options are returned by value.
CliOptions ParseArguments(const std::vector<std::string>& arguments) { return ArgumentReader(arguments).Read(); }

// The text is put together in pieces because some lines depend on the build or on constants. The
// rest is fixed text, so a change to a rule in the checks or to a default such as the 15
// quadrature points must be made here as well.
std::string UsageText() {
    std::string text =
        "Usage: quillon-fit [--json | --csv] [--stats] [--model conditions|rating|both]\n"
        "                   [--fast | --minimiser [--seed N] [--progress]] [--jobs N]\n"
        "                   [--by COLUMN[,COLUMN...] [--counts YN,NN,YS,NS]]\n"
        "                   [--plot FILE] [--plot-prob FILE] [--size WxH] [--page-style]\n"
        "                   [--figure FILE] FILE...\n"
        "       quillon-fit --compare [--json | --csv] [--model conditions|rating]\n"
        "                   [--fast | --minimiser [--seed N]] COUNTFILE COUNTFILE...\n"
        "       quillon-fit --by COLUMNS --compare COLUMN [--summary] [--json | --csv]\n"
        "                   [--model conditions|rating] [--fast | --minimiser [--seed N]]\n"
        "                   [--jobs N] [--counts YN,NN,YS,NS] FILE...\n"
        "       quillon-fit --by COLUMNS --hierarchical COLUMN [--quadrature N]\n"
        "                   [--json | --csv] [--jobs N] [--counts YN,NN,YS,NS] FILE...\n"
        "\n"
        "Fits the binormal signal-detection model to each count file (one row per\n"
        "line: YES/Noise, NO/Noise, YES/Signal, NO/Signal) by maximum likelihood,\n"
        "first with equal variances, then with unequal variances, and prints both\n"
        "reports.\n"
        "\n"
        "  --json          one JSON object per file (JSON Lines) instead of the reports,\n"
        "                  with the statistics of every fit\n"
        "  --csv           one comma-separated line per file and model, after a\n"
        "                  heading line, with the estimates and statistics, instead of\n"
        "                  the reports (for spreadsheets and batch work)\n"
        "  --stats         after the reports, the statistics of both models: standard\n"
        "                  errors, Wald and profile-likelihood 95% intervals, goodness\n"
        "                  of fit, AIC, a, b, d_a, Az, and the likelihood-ratio test\n"
        "                  of equal variance\n"
        "  --model M       conditions (default): every row a condition of its own;\n"
        "                  rating: the rows as the criteria of one rating experiment,\n"
        "                  fitted by the multinomial likelihood (a table that is not\n"
        "                  rating data gets a warning); both: the two analyses\n"
        "  --fast          the default: every fit without the derivative-free\n"
        "                  minimiser, by Newton steps in a trust region from the rows'\n"
        "                  deviates; a table without a maximum gets the point where\n"
        "                  the search stopped\n"
        "  --minimiser     fit as the desktop program does: the derivative-free\n"
        "                  minimiser, then Newton steps to the same maximum (a run\n"
        "                  that does not converge within its bound of evaluations is\n"
        "                  finished by the trust-region steps)\n"
        "  --seed N        with --minimiser: seed its restart shake, so runs repeat\n"
        "                  exactly (default: the clock)\n"
        "  --jobs N        fit up to N files (with --compare: participants) at a time\n"
        "                  (default 1); output keeps the order of the input\n"
        "  --progress      with --minimiser: write its progress lines to standard error\n"
        "                  (without it a terminal shows a progress bar of the tables)\n"
        "  --by COLUMNS    read each FILE (\"-\": standard input) as long-format data:\n"
        "                  a CSV with a heading line and one row of counts per line;\n"
        "                  the rows with the same values in these columns form one\n"
        "                  table (they must stand together), fitted in the order of\n"
        "                  the tables' first lines; the output carries the values;\n"
        "                  counts are whole numbers in decimal digits, and a table\n"
        "                  of more than 19 rows is refused\n"
        "  --counts YN,NN,YS,NS\n"
        "                  the headings of the count columns (default yes_noise,\n"
        "                  no_noise,yes_signal,no_signal; any case)\n"
        "  --plot FILE     draw the ROC plot of the (single) count file to FILE,\n";
    // Begins in the middle of a help line and ends with a line break, so each use puts the indent
    // of the description column before it. It serves three options, --plot, --plot-prob and
    // --figure.
    const std::string formats = SvgPicturesAvailable() ? "a .png, .pdf or .svg file\n"
                                                       : "a .png or .pdf file (this build has no SVG support)\n";
    text += "                  " + formats;
    text +=
        "  --plot-prob FILE\n"
        "                  draw the ROC in probability space (hit rate against false-\n"
        "                  alarm rate, with 95% intervals of the points) to FILE,\n";
    text += "                  " + formats;
    // Writes a size in the form that --size accepts, from the same constants Check uses as
    // standard sizes, so the defaults shown stay in step with those applied.
    const auto size = [](int width, int height) { return std::to_string(width) + "x" + std::to_string(height); };
    text += "  --size WxH      size of the pictures in pixels (default " + size(kPlotWidth, kPlotHeight) +
            " for --plot,\n                  " + size(kProbabilityPlotSide, kProbabilityPlotSide) +
            " for --plot-prob)\n";
    // Neighbouring literals are joined into one before the plus sign applies, so the indent that
    // ends this text stands directly before the formats.
    text +=
        "  --page-style    draw the pictures with the printed page's pens and fonts\n"
        "  --figure FILE   draw the ROC plot of the (single) count file to FILE as a\n"
        "                  figure for a paper, 12 x 12 cm (1417 x 1417 pixels at 300\n"
        "                  dpi in a PNG, 340 x 340 points in a PDF or SVG), with the\n"
        "                  estimates and a short line for each warning of the fits;\n"
        "                  " + formats;
    text +=
        "  --compare       fit the conditions of a participant together, each table\n"
        "                  with its own criteria: mu_s and sigma_s per condition, one\n"
        "                  sigma_s (unequal variance), one mu_s and sigma_s; -log L,\n"
        "                  AIC, BIC, G2 and the estimates of each model, the\n"
        "                  likelihood-ratio tests between them, and the differences of\n"
        "                  mu_s, d_a and Az from the first condition with their\n"
        "                  profile-likelihood 95% intervals. Without --by the count\n"
        "                  files are the conditions of one participant; with --by\n"
        "                  COLUMNS, --compare COLUMN names the column whose values are\n"
        "                  the conditions within each participant (the --by values).\n"
        "                  A participant's rows must stand together, and every\n"
        "                  participant needs the first one's conditions; one that has\n"
        "                  not is reported and the others go on. Not with --stats,\n"
        "                  --progress, --model both or the pictures\n"
        "  --summary       with --by and --compare: after the participants, per model,\n"
        "                  condition and quantity the mean, SD, SE and 95% t-interval\n"
        "                  across participants, the paired differences between the\n"
        "                  conditions with their t-tests, and how many participants'\n"
        "                  likelihood-ratio tests reject at 5%; participants without\n"
        "                  a figure are named\n"
        "  --hierarchical COLUMN\n"
        "                  with --by COLUMNS (the participants): the study as one\n"
        "                  model, each table with its own criteria, mu_s = beta_c + u\n"
        "                  and ln sigma_s = gamma_c + v for condition c (the COLUMN's\n"
        "                  values) and participant, (u, v) normal with SDs tau_mu,\n"
        "                  tau_sigma and correlation rho, fitted by maximum marginal\n"
        "                  likelihood: the population's mu_s, sigma_s, d_a and Az per\n"
        "                  condition with standard errors, tau_mu, tau_sigma, rho,\n"
        "                  -log L, AIC, BIC, profile-likelihood 95% intervals of\n"
        "                  mu_s, ln sigma_s, tau_mu, tau_sigma, rho and the\n"
        "                  differences from the first condition, likelihood-ratio\n"
        "                  tests (common mu_s, common sigma_s, tau_sigma = 0, equal\n"
        "                  variance; none of condition effects with one condition;\n"
        "                  participants may lack conditions), each participant's\n"
        "                  conditional modes and\n"
        "                  shrunken mu_s and sigma_s, and (--json, --csv) the\n"
        "                  population z-ROC with its 95% band; --jobs N shares the\n"
        "                  participants of each step among N threads\n"
        "  --quadrature N  with --hierarchical: Gauss-Hermite points per random\n"
        "                  effect (default 15; 1: the Laplace approximation)\n"
        "  --help          show this text\n"
        "  --version       print the version (the one a paper cites) and end\n"
        "\n"
        "Exit status: 0 every fit ended with its maximum or a named reason why the\n"
        "likelihood has none (the same with --minimiser and without); 1 a file could not\n"
        "be read, its table is invalid or has too many rows, a picture or standard\n"
        "output could not be written, or memory ran out; 2 usage error; 3 a numerical\n"
        "failure ended a fit with neither (with --compare: the worst participant's;\n"
        "one that could not be compared is 1). Errors and warnings go to standard error\n"
        "as FILE:LINE: message (FILE:LINE:COLUMN: for long-format input).\n";
    return text;
}

}  // namespace quillon::cli
