#pragma once
// The hierarchical analysis of a study as text (for reading), one JSON
// object, or CSV in long form (one line per figure: record, name,
// condition, quantity, at, value, standard_error, lower, upper).

#include <string>

#include "analysis/hierarchy/hierarchy_analysis.h"
#include "cli/cli_options.h"

namespace quillon::cli {

std::string HierarchyOutput(const HierarchyAnalysis& analysis, OutputFormat format);

}  // namespace quillon::cli
