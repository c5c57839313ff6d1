#pragma once
// The name rule for saved count files.

#include <string>

namespace quillon {

// Appends ".csv" unless `name` has at least 5 characters and ends exactly in
// ".csv" or ".CSV" (case-sensitive: "b.Csv" becomes "b.Csv.csv", and the
// four-character "x.cs" becomes "x.cs.csv").
std::string AddCsvExtension(const std::string& name);

}  // namespace quillon
