#pragma once
// The report of a run as text a spreadsheet takes (what Ctrl+C copies from
// the result window): the analysis's notes (RunResult::notes), a heading line, then one tab-separated line per
// estimate with a column per model (mu_s, sigma_s, Lambda[1] ...), then the
// account's sentences whole, and why the run stopped where it did.

#include <string>

#include "analysis/run/analysis_run.h"

namespace quillon {

// Its headings and sentences written in `language`.
std::string RunReportText(const RunResult& run, PatternWriter language = EnglishPattern);

}  // namespace quillon
