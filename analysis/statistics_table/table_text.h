#pragma once
// A statistics table as text for other programs: tab-separated for the
// clipboard (spreadsheets paste it into cells) and comma-separated for files.

#include <string>

#include "analysis/statistics_table/statistics_table.h"

namespace quillon {

// The heading line and one line per row, cells separated by tabs, each line
// ended by "\n". A tab or line break inside a cell becomes a blank, since
// the format has no quoting.
std::string TableAsTabText(const StatisticsTable& table);

// RFC 4180: fields separated by commas, records ended by CR LF, and a field
// that holds a comma, a double quote, CR or LF enclosed in double quotes
// with its quotes doubled. Numbers written with the decimal point (as
// MakeStatisticsCsvTable writes them) never need quoting.
std::string TableAsCsv(const StatisticsTable& table);

}  // namespace quillon
