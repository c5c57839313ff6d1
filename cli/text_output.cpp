#include "cli/text_output.h"

#include <sstream>

#include "analysis/rating/rating_run.h"
#include "analysis/run/model_fit.h"
#include "cli/standard_output.h"

namespace quillon::cli {
namespace {

// Heads the reports of the rating analysis, set apart from the conditions analysis's.
const std::string kRatingHeading = std::string(kRatingAnalysisName.english) + ":";

void AppendReport(std::string& text, const std::optional<FitReport>& report) {
    if (!report) return;
    text += report->muLine + "\n";
    text += report->sigmaLine + "\n";
    for (const std::string& line : report->criterionLines) text += line + "\n";
}

// "[participant=p1, condition=A]" for a table of long-format data; empty for a count file.
std::string GroupLabel(const FileFit& fit) {
    if (fit.group.empty()) return "";
    std::string label = "[";
    for (const GroupValue& value : fit.group) {
        if (label.size() > 1) label += ", ";
        label += value.column + "=" + value.value;
    }
    return label + "]";
}

// What leads every error and warning line after "FILE:LINE: ", on one line.
std::string GroupLead(const FileFit& fit) { return fit.group.empty() ? "" : OneLine(GroupLabel(fit)) + " "; }

// "FILE:LINE:COLUMN: " where the failure lies in long-format input, else
// "FILE:LINE: " or "FILE: "; in a count file the run's message names the column.
std::string FailurePlace(const FileFit& fit, const FileFailure& failure) {
    std::string place = OneLine(fit.path);
    if (failure.line > 0) place += ":" + std::to_string(failure.line);
    if (failure.line > 0 && failure.column > 0 && fit.longFormat) place += ":" + std::to_string(failure.column);
    return place + ": ";
}

}  // namespace

std::string ReportText(const FileFit& fit, bool withFileName, ModelChoice model) {
    std::string text;
    if (withFileName) text += OneLine(fit.path) + (fit.group.empty() ? "" : " " + OneLine(GroupLabel(fit))) + ":\n";
    if (!fit.run) return text;
    if (IncludesConditions(model)) {
        AppendReport(text, fit.run->equalReport);
        AppendReport(text, fit.run->unequalReport);
    }
    if (fit.rating && !fit.rating->analysis)
        text += kRatingHeading + "\n" + fit.rating->notRatingText() + "\n";
    if (fit.rating && fit.rating->analysis) {
        const RatingAnalysis& rating = *fit.rating->analysis;
        text += kRatingHeading + "\n";
        // In the words and number format of the window's reports.
        AppendReport(text, MakeFitReport(rating.equal, BinormalVariant::Equal, '.'));
        AppendReport(text, MakeFitReport(rating.unequal, BinormalVariant::Unequal, '.'));
    }
    return text;
}

std::string FailureText(const FileFit& fit) {
    std::string text;
    for (const FileFailure& failure : fit.failures) {
        if (failure.alreadyShown) continue;  // ShowMessage has written it to standard error
        const std::string place = FailurePlace(fit, failure) + GroupLead(fit);
        std::istringstream lines(failure.message);
        for (std::string line; std::getline(lines, line);) text += place + line + "\n";
    }
    for (const std::string& warning : api::Sentences(fit)) {
        text += OneLine(fit.path) + ": " + GroupLead(fit) + warning + "\n";
    }
    return text;
}

}  // namespace quillon::cli
