#include "analysis/statistics_table/glance_table.h"

#include <string>

namespace quillon {

namespace {

// Where each cell stands among a model's six.
constexpr int kEstimate = 0;
constexpr int kSe = 1;
constexpr int kProfileLower = 4;
constexpr int kProfileUpper = 5;

// "1.2346 [1.0471, 1.5471]"; the estimate alone where there is no interval
// to give (a figure without an error, a quantity the model holds fixed).
std::string EstimateWithInterval(const std::string& estimate, const std::string& lower, const std::string& upper,
                                 PatternWriter language) {
    const std::string notEstimable = language(kNotEstimable);
    const bool noInterval = (lower.empty() && upper.empty()) || (lower == notEstimable && upper == notEstimable) ||
                            lower == language(kFixed);
    if (noInterval) return estimate;
    return estimate + " [" + lower + ", " + upper + "]";
}

// A row of a set's texts rather than of the models' figures: the second
// model's first cell is empty.
bool IsSetRow(const StatisticsRow& row) {
    return row.sentence || row.cells.size() <= static_cast<std::size_t>(kColumnsPerModel) ||
           row.cells[kColumnsPerModel].empty();
}

}  // namespace

StatisticsTable AtAGlance(const StatisticsTable& table, PatternWriter language) {
    StatisticsTable glance;
    glance.header.push_back(table.header.at(0));
    for (int first = 1; first < static_cast<int>(table.header.size()); first += kColumnsPerModel) {
        glance.header.push_back(table.header[first]);
        glance.header.push_back(table.header[first + kSe]);
    }
    const int sets = table.dataColumns() / kColumnsPerSet;
    for (const StatisticsRow& row : table.rows) {
        StatisticsRow shown{row.label, {}, row.sentence};
        const bool setRow = IsSetRow(row);
        for (int set = 0; set < sets; ++set) {
            for (int model = 0; model < 2; ++model) {
                const auto cell = [&](int i) -> const std::string& {
                    return row.cells.at(static_cast<std::size_t>(set * kColumnsPerSet + model * kColumnsPerModel + i));
                };
                if (setRow) {
                    shown.cells.push_back(model == 0 ? cell(kEstimate) : std::string());
                    shown.cells.emplace_back();
                } else {
                    shown.cells.push_back(EstimateWithInterval(cell(kEstimate), cell(kProfileLower), cell(kProfileUpper), language));
                    shown.cells.push_back(cell(kSe));
                }
            }
        }
        glance.rows.push_back(std::move(shown));
    }
    return glance;
}

}  // namespace quillon
