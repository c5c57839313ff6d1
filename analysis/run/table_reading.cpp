#include "analysis/run/table_reading.h"

#include <array>
#include <limits>
#include <string>
#include <string_view>

#include "analysis/run/invalid_table_error.h"
#include "analysis/run/plotted_deviate.h"
#include "toolkit/number_text.h"
#include "toolkit/quoted_text.h"

namespace quillon {
namespace {

constexpr std::array<const char*, kCountColumns> kColumnCaptions = {"YES/Noise", "NO/Noise",
                                                                    "YES/Signal", "NO/Signal"};

std::string CellPlace(int row, int column) {
    return "Row " + std::to_string(row) + ", column " + std::to_string(column) + " (" +
           kColumnCaptions[column - 1] + "): ";
}

// What is wrong with a count that StrToInt cannot read: a whole number in
// decimal digits (blanks before an optional sign, as StrToInt reads them)
// past the cell's 32 bits is a number all the same.
std::string CountFault(std::string_view text) {
    const std::size_t sign = text.find_first_not_of(' ');
    if (sign == std::string_view::npos) return " is not a whole number.";
    const bool minus = text[sign] == '-';
    const std::string_view digits = text.substr(sign + (minus || text[sign] == '+' ? 1 : 0));
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return " is not a whole number.";
    }
    if (minus) return " is a negative count.";
    return " is too large; the largest count is " + std::to_string(std::numeric_limits<int>::max()) + ".";
}

Real ReadCount(const CountRow& cells, int row, int column) {
    const std::string& text = cells[column - 1];
    int count = 0;
    try {
        count = StrToInt(text);
    } catch (const ConvertError&) {
        throw InvalidTableError(row, column, CellPlace(row, column) + QuotedText(text) + CountFault(text));
    }
    if (count < 0) {
        throw InvalidTableError(row, column, CellPlace(row, column) + QuotedText(text) + " is a negative count.");
    }
    return count;
}

// Both counts of a kind of trial (Noise: columns 1 and 2) are zero: no rate.
InvalidTableError RowWithoutTrials(const CountRow& cells, int row, int firstColumn, const char* trials) {
    return InvalidTableError(row, firstColumn,
                             "Row " + std::to_string(row) + ", columns " + std::to_string(firstColumn) +
                                 " and " + std::to_string(firstColumn + 1) + ": " + QuotedText(cells[firstColumn - 1]) +
                                 " and " + QuotedText(cells[firstColumn]) + " leave no " + trials + " trials.");
}

// The faults of one kind of trial's pair of cells (Noise: columns 1 and 2).
void FindFaultsOfPair(const CountRow& cells, int row, int firstColumn, const char* trials,
                      std::vector<InvalidTableError>& faults) {
    Real total = 0;
    bool readable = true;
    for (const int column : {firstColumn, firstColumn + 1}) {
        try {
            total += ReadCount(cells, row, column);
        } catch (const InvalidTableError& fault) {
            faults.push_back(fault);
            readable = false;
        }
    }
    if (readable && total == 0) faults.push_back(RowWithoutTrials(cells, row, firstColumn, trials));
}

}  // namespace

std::vector<bool> ReadCountTable(const CountTable& table, FitData& data) {
    const int rows = static_cast<int>(table.size());
    data.Resize(rows + 1);
    data.NData = rows;
    std::vector<bool> corrected(rows + 1, false);
    for (int i = 1; i <= rows; ++i) {
        const CountRow& cells = table[i - 1];
        data.YesNoise[i] = ReadCount(cells, i, kYesNoise + 1);
        data.NoNoise[i] = ReadCount(cells, i, kNoNoise + 1);
        data.YesSignal[i] = ReadCount(cells, i, kYesSignal + 1);
        data.NoSignal[i] = ReadCount(cells, i, kNoSignal + 1);
        if (data.YesNoise[i] + data.NoNoise[i] == 0) throw RowWithoutTrials(cells, i, kYesNoise + 1, "Noise");
        if (data.YesSignal[i] + data.NoSignal[i] == 0) throw RowWithoutTrials(cells, i, kYesSignal + 1, "Signal");
        const PlottedDeviate falseAlarm = DeviateOfRate(data.YesNoise[i], data.NoNoise[i]);
        const PlottedDeviate hit = DeviateOfRate(data.YesSignal[i], data.NoSignal[i]);
        data.Zf[i] = falseAlarm.deviate;
        data.Zh[i] = hit.deviate;
        corrected[i] = falseAlarm.corrected || hit.corrected;
    }
    return corrected;
}

std::vector<InvalidTableError> FindInvalidCells(const CountTable& table) {
    std::vector<InvalidTableError> faults;
    for (int i = 1; i <= static_cast<int>(table.size()); ++i) {
        FindFaultsOfPair(table[i - 1], i, kYesNoise + 1, "Noise", faults);
        FindFaultsOfPair(table[i - 1], i, kYesSignal + 1, "Signal", faults);
    }
    return faults;
}

}  // namespace quillon
