/*
 * Writes a run as tab-separated text, cutting the numbers out of the lines its fit reports already
 * hold instead of formatting them again. The copied digits are therefore those of the report. A
 * model without a report still gets its column, left empty, so the table keeps its shape. Notes
 * come before the table, warnings and the error line after it.
 */
#include "analysis/run/run_report_text.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "analysis/run/run_picture.h"

namespace quillon {

namespace {

constexpr char kTab = '\t';
// Has to match the text between label and number in the report's lines; a line without it gives an
// empty cell, not an error.
constexpr std::string_view kValueStart = " = ";

// The number of a report line ("mu_s(e)    = 1.2346" gives "1.2346").
std::string ValueOf(const std::string& line) {
    const std::size_t at = line.find(kValueStart);
    return at == std::string::npos ? std::string() : line.substr(at + kValueStart.size());
}

// A line of the estimates: the label, then each model's number (empty where
// that fit did not run).
std::string EstimateLine(const std::string& label, const std::optional<FitReport>& equal,
                         const std::optional<FitReport>& unequal, const std::string FitReport::*line) {
    return label + kTab + (equal ? ValueOf((*equal).*line) : "") + kTab + (unequal ? ValueOf((*unequal).*line) : "") +
           '\n';
}

// Empty for a missing report and also for a row past the end of its list, so the two models may
// have lists of different lengths.
std::string CriterionValue(const std::optional<FitReport>& report, std::size_t i) {
    if (!report || i >= report->criterionLines.size()) return {};
    return ValueOf(report->criterionLines[i]);
}

}  // namespace

std::string RunReportText(const RunResult& run, PatternWriter language) {
    std::string text;
    for (const Sentence& note : run.notes) text += Written(note, language) + '\n';
    // The leading tab leaves the cell above the labels empty, so the headings stand over the
    // numbers.
    text += Written(Said(QUILLON_SENTENCE("Report", "\tEqual variance\tUnequal variance\n")), language);
    text += EstimateLine("mu_s", run.equalReport, run.unequalReport, &FitReport::muLine);
    text += EstimateLine("sigma_s", run.equalReport, run.unequalReport, &FitReport::sigmaLine);
    const std::size_t rows = std::max(run.equalReport ? run.equalReport->criterionLines.size() : 0,
                                      run.unequalReport ? run.unequalReport->criterionLines.size() : 0);
    for (std::size_t i = 0; i < rows; ++i) {
        text += "Lambda[" + std::to_string(i + 1) + "]" + kTab + CriterionValue(run.equalReport, i) + kTab +
                CriterionValue(run.unequalReport, i) + '\n';
    }
    for (const Sentence& warning : run.warnings) text += Written(warning, language) + '\n';
    if (run.error) text += RunErrorLine(*run.error, language) + '\n';
    return text;
}

}  // namespace quillon
