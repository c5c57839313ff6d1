#include "cli/text_output.h"

#include <sstream>

namespace quillon::cli {
namespace {

void AppendReport(std::string& text, const std::optional<FitReport>& report) {
    if (!report) return;
    text += report->muLine + "\n";
    text += report->sigmaLine + "\n";
    for (const std::string& line : report->criterionLines) text += line + "\n";
}

}  // namespace

std::string ReportText(const FileFit& fit, bool withFileName) {
    std::string text;
    if (withFileName) text += fit.path + ":\n";
    if (fit.run) {
        AppendReport(text, fit.run->equalReport);
        AppendReport(text, fit.run->unequalReport);
    }
    return text;
}

std::string FailureText(const FileFit& fit) {
    if (!fit.failure) return {};
    const std::string place =
        fit.path + (fit.failure->line > 0 ? ":" + std::to_string(fit.failure->line) : std::string()) + ": ";
    std::string text;
    std::istringstream lines(fit.failure->message);
    for (std::string line; std::getline(lines, line);) text += place + line + "\n";
    return text;
}

}  // namespace quillon::cli
