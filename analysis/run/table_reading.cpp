/*
 * Turns a table of text cells into counts and the deviates of the plot, and describes the cells
 * and rows that cannot be used. ReadCountTable throws the first fault it meets, while
 * FindInvalidCells collects the faults of the whole table. Both read cells through ReadCount, so a
 * bad cell gets the same message either way. Rows and columns count from 1 in the errors and in
 * FitData, but from 0 in the table itself, hence the shifts by one.
 */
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

constexpr SentencePattern kNotWhole = QUILLON_SENTENCE("Table", "Row %1, column %2 (%3): %4 is not a whole number.");
constexpr SentencePattern kNegative = QUILLON_SENTENCE("Table", "Row %1, column %2 (%3): %4 is a negative count.");

// What is wrong with the cell at `row` and `column` holding `text`.
InvalidTableError CellFault(SentencePattern fault, int row, int column, const std::string& text,
                            std::vector<Sentence> more = {}) {
    // These four fill %1 to %4 in order; `more` goes on from %5, which the message for a count
    // that is too large needs.
    std::vector<Sentence> arguments{Words(std::to_string(row)), Words(std::to_string(column)),
                                    Words(kColumnCaptions[column - 1]), Words(QuotedText(text))};
    for (Sentence& argument : more) arguments.push_back(std::move(argument));
    return InvalidTableError(row, column, Said(fault, std::move(arguments)));
}

// A count that StrToInt cannot read: a whole number in decimal digits
// (blanks before an optional sign, as StrToInt reads them) past the cell's
// 32 bits is a number all the same.
InvalidTableError CountFault(int row, int column, const std::string& text) {
    // Sorts the text by its sign and what follows: "-99999999999" is a negative count,
    // "99999999999" is too large, and "12a", a lone "+" or a blank cell is not a whole number.
    const std::size_t sign = text.find_first_not_of(' ');
    if (sign == std::string::npos) return CellFault(kNotWhole, row, column, text);
    const bool minus = text[sign] == '-';
    const std::string_view digits = std::string_view(text).substr(sign + (minus || text[sign] == '+' ? 1 : 0));
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return CellFault(kNotWhole, row, column, text);
    }
    if (minus) return CellFault(kNegative, row, column, text);
    return CellFault(QUILLON_SENTENCE("Table", "Row %1, column %2 (%3): %4 is too large; the largest count is %5."),
                     row, column, text, {Words(std::to_string(std::numeric_limits<int>::max()))});
}

Real ReadCount(const CountRow& cells, int row, int column) {
    const std::string& text = cells[column - 1];
    int count = 0;
    try {
        count = StrToInt(text);
    } catch (const ConvertError&) {
        throw CountFault(row, column, text);
    }
    // Catches negatives that fit in 32 bits, such as "-3"; longer ones fail in StrToInt and get
    // the same message from CountFault.
    if (count < 0) throw CellFault(kNegative, row, column, text);
    return count;
}

// Both counts of a kind of trial (Noise: columns 1 and 2) are zero: no rate.
InvalidTableError RowWithoutTrials(const CountRow& cells, int row, int firstColumn, bool noise) {
    const SentencePattern pattern =
        noise ? QUILLON_SENTENCE("Table", "Row %1, columns %2 and %3: %4 and %5 leave no Noise trials.")
              : QUILLON_SENTENCE("Table", "Row %1, columns %2 and %3: %4 and %5 leave no Signal trials.");
    return InvalidTableError(row, firstColumn,
                             Said(pattern, {Words(std::to_string(row)), Words(std::to_string(firstColumn)),
                                            Words(std::to_string(firstColumn + 1)),
                                            Words(QuotedText(cells[firstColumn - 1])),
                                            Words(QuotedText(cells[firstColumn]))}));
}

// The faults of one kind of trial's pair of cells (Noise: columns 1 and 2).
void FindFaultsOfPair(const CountRow& cells, int row, int firstColumn, bool noise,
                      std::vector<InvalidTableError>& faults) {
    // Summed as Real, so two counts near the largest int cannot overflow.
    Real total = 0;
    bool readable = true;
    for (const int column : {firstColumn, firstColumn + 1}) {
        // The try is inside the loop, so a bad first cell does not hide a fault in the second.
        try {
            total += ReadCount(cells, row, column);
        } catch (const InvalidTableError& fault) {
            faults.push_back(fault);
            readable = false;
        }
    }
    // The total means something only if both cells were read: "0" beside "x" also sums to 0, but
    // there the bad cell is the fault. As counts are not negative, a total of 0 means that both
    // are 0.
    if (readable && total == 0) faults.push_back(RowWithoutTrials(cells, row, firstColumn, noise));
}

}  // namespace

std::vector<bool> ReadCountTable(const CountTable& table, FitData& data) {
    const int rows = static_cast<int>(table.size());
    // One element more than there are rows, as rows start at index 1; `corrected` has the same
    // size so that one index serves both. When a row is refused, `data` has already been resized
    // and holds the rows before it.
    data.Resize(rows + 1);
    data.NData = rows;
    std::vector<bool> corrected(rows + 1, false);
    for (int i = 1; i <= rows; ++i) {
        const CountRow& cells = table[i - 1];
        // All four cells are read before the totals are checked. For a row of 0, 0, x, 1 the fault
        // raised is that of column 3, whereas FindInvalidCells lists the missing Noise trials
        // first.
        data.YesNoise[i] = ReadCount(cells, i, kYesNoise + 1);
        data.NoNoise[i] = ReadCount(cells, i, kNoNoise + 1);
        data.YesSignal[i] = ReadCount(cells, i, kYesSignal + 1);
        data.NoSignal[i] = ReadCount(cells, i, kNoSignal + 1);
        // These checks have to precede DeviateOfRate, which needs at least one trial to form a
        // rate.
        if (data.YesNoise[i] + data.NoNoise[i] == 0) throw RowWithoutTrials(cells, i, kYesNoise + 1, true);
        if (data.YesSignal[i] + data.NoSignal[i] == 0) throw RowWithoutTrials(cells, i, kYesSignal + 1, false);
        // With 0 YES and 20 NO the rate 0 is moved to 1/40 = 0.025, a deviate of about -1.96, and
        // the row is marked as corrected; the counts in `data` stay 0 and 20.
        const PlottedDeviate falseAlarm = DeviateOfRate(data.YesNoise[i], data.NoNoise[i]);
        const PlottedDeviate hit = DeviateOfRate(data.YesSignal[i], data.NoSignal[i]);
        data.Zf[i] = falseAlarm.deviate;
        data.Zh[i] = hit.deviate;
        corrected[i] = falseAlarm.corrected || hit.corrected;
    }
    return corrected;
}

// Faults come row by row, the Noise pair before the Signal pair. An empty list means that
// ReadCountTable finds no invalid cell or row in the same table.
std::vector<InvalidTableError> FindInvalidCells(const CountTable& table) {
    std::vector<InvalidTableError> faults;
    for (int i = 1; i <= static_cast<int>(table.size()); ++i) {
        FindFaultsOfPair(table[i - 1], i, kYesNoise + 1, true, faults);
        FindFaultsOfPair(table[i - 1], i, kYesSignal + 1, false, faults);
    }
    return faults;
}

}  // namespace quillon
