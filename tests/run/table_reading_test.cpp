/*
 * Checks how a table of cell texts becomes fit data, from parsing to plotted deviates.
 * ReadCountTable turns each row of four cells (YES/Noise, NO/Noise, YES/Signal, NO/Signal) into
 * counts and two deviates, and returns flags for the rows whose point was corrected. Counts,
 * deviates and flags are indexed by row number from 1, with slot 0 as a placeholder. A bad cell
 * ends the reading with an InvalidTableError, whose place and message are compared in full.
 * DeviateOfRate is tested alone for the half-trial correction that also shows in a table's
 * deviates and flags.
 */
#include "analysis/run/table_reading.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/run/invalid_table_error.h"
#include "analysis/run/plotted_deviate.h"
#include "count_tables.h"
#include "model/inverse_normal.h"
#include "tests/support/named_case.h"

namespace quillon {
namespace {

using testing::TableOf;

TEST(ReadCountTable, FillsCountsAndDeviatesOfEveryRow) {
    FitData data;
    const std::vector<bool> corrected = ReadCountTable(TableOf({{10, 40, 35, 15}, {20, 80, 60, 40}}), data);
    ASSERT_EQ(data.NData, 2);
    // Two rows need three slots because index 0 is unused. The sizes are asserted, so a short
    // vector stops the test before the deviates are indexed.
    ASSERT_EQ(data.Zf.size(), 3u);
    ASSERT_EQ(data.Zh.size(), 3u);
    EXPECT_EQ(data.YesNoise[1], 10.0L);
    EXPECT_EQ(data.NoNoise[1], 40.0L);
    EXPECT_EQ(data.YesSignal[2], 60.0L);
    EXPECT_EQ(data.NoSignal[2], 40.0L);
    // False-alarm rate 0.2 and hit rate 0.7.
    EXPECT_NEAR(data.Zf[1], -0.841621233572914205L, 1e-12L);
    EXPECT_NEAR(data.Zh[1], 0.524400512708040784L, 1e-12L);
    EXPECT_EQ(corrected, std::vector<bool>({false, false, false}));
}

TEST(ReadCountTable, ReadsEveryCellTheWayStrToIntDoes) {
    FitData data;
    // A leading space, a plus sign and either hexadecimal prefix are accepted: all four texts read
    // as 12. A trailing space is refused, as the TrailingSpace case shows.
    ReadCountTable({{" 12", "+12", "$C", "0xC"}}, data);
    EXPECT_EQ(data.YesNoise[1], 12.0L);
    EXPECT_EQ(data.NoNoise[1], 12.0L);
    EXPECT_EQ(data.YesSignal[1], 12.0L);
    EXPECT_EQ(data.NoSignal[1], 12.0L);
}

struct InvalidCase : test::NamedCase {
    CountTable table;
    int row;
    // Counted from 1, like the row. For a pair of zeros that leaves no trials it is the pair's
    // first column: 1 for Noise, 3 for Signal.
    int column;
    std::string secondLine;
};

class InvalidTable : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidTable, StopsAtTheFirstBadCellWithItsPlaceAndText) {
    const InvalidCase& c = GetParam();
    FitData data;
    try {
        ReadCountTable(c.table, data);
        // Reached only when nothing was thrown.
        FAIL() << "accepted";
    } catch (const InvalidTableError& error) {
        EXPECT_EQ(error.row(), c.row);
        EXPECT_EQ(error.column(), c.column);
        EXPECT_EQ(std::string(error.what()), "Invalid Value in the String Grid\n" + c.secondLine);
    }
}

// The wording depends on how a text fails. Decimal 2147483648 is one past the largest 32-bit count
// and is called too large, but -2147483649 is called negative although it is out of range too.
// Hexadecimal is taken as a 32-bit pattern, so $FFFFFFFF is -1 and a negative count, while
// $100000000 needs a 33rd bit and is no whole number at all. In the Word case both "ten" and "x"
// are bad, and the first is reported.
INSTANTIATE_TEST_SUITE_P(
    Cells, InvalidTable,
    ::testing::Values(
        InvalidCase{"Space", {{"1", "2", "3", "4"}, {"1", " ", "3", "4"}}, 2, 2,
                    "Row 2, column 2 (NO/Noise): \" \" is not a whole number."},
        InvalidCase{"Empty", {{"", "2", "3", "4"}}, 1, 1, "Row 1, column 1 (YES/Noise): \"\" is not a whole number."},
        InvalidCase{"TrailingSpace", {{"1", "2", "3 ", "4"}}, 1, 3,
                    "Row 1, column 3 (YES/Signal): \"3 \" is not a whole number."},
        InvalidCase{"Fraction", {{"1", "2", "3", "1.5"}}, 1, 4,
                    "Row 1, column 4 (NO/Signal): \"1.5\" is not a whole number."},
        InvalidCase{"Word", {{"ten", "x", "3", "4"}}, 1, 1,
                    "Row 1, column 1 (YES/Noise): \"ten\" is not a whole number."},
        // A count below zero is no count, even where the rate would exist.
        InvalidCase{"Negative", {{"-3", "10", "3", "4"}}, 1, 1,
                    "Row 1, column 1 (YES/Noise): \"-3\" is a negative count."},
        InvalidCase{"NegativeInHex", {{"1", "2", "3", "$FFFFFFFF"}}, 1, 4,
                    "Row 1, column 4 (NO/Signal): \"$FFFFFFFF\" is a negative count."},
        // A count past 32 bits is named as too large, with the largest there is.
        InvalidCase{"JustPastTheLargest", {{"2147483648", "2", "3", "4"}}, 1, 1,
                    "Row 1, column 1 (YES/Noise): \"2147483648\" is too large; the largest count is 2147483647."},
        InvalidCase{"LargestOf64Bits", {{"1", "9223372036854775807", "3", "4"}}, 1, 2,
                    "Row 1, column 2 (NO/Noise): \"9223372036854775807\" is too large; the largest count is "
                    "2147483647."},
        InvalidCase{"TenToTheEighteenthWithASign", {{"1", "2", " +1000000000000000000", "4"}}, 1, 3,
                    "Row 1, column 3 (YES/Signal): \" +1000000000000000000\" is too large; the largest count is "
                    "2147483647."},
        InvalidCase{"NegativePast32Bits", {{"1", "2", "3", "-2147483649"}}, 1, 4,
                    "Row 1, column 4 (NO/Signal): \"-2147483649\" is a negative count."},
        InvalidCase{"HexPast32Bits", {{"$100000000", "2", "3", "4"}}, 1, 1,
                    "Row 1, column 1 (YES/Noise): \"$100000000\" is not a whole number."},
        InvalidCase{"NoNoiseTrials", {{"0", "0", "5", "5"}}, 1, 1,
                    "Row 1, columns 1 and 2: \"0\" and \"0\" leave no Noise trials."},
        InvalidCase{"NoSignalTrials", {{"5", "5", "5", "5"}, {"5", "5", "0", "0"}}, 2, 3,
                    "Row 2, columns 3 and 4: \"0\" and \"0\" leave no Signal trials."}),
    test::CaseName{});

struct RateCase : test::NamedCase {
    Real yes;
    Real no;
    Real plottedRate;
    bool corrected;
};

class PlottedRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(PlottedRate, MovesOnlyRatesOfZeroAndOneByHalfATrial) {
    const RateCase& c = GetParam();
    const PlottedDeviate plotted = DeviateOfRate(c.yes, c.no);
    EXPECT_EQ(plotted.corrected, c.corrected);
    // Compared without a tolerance, so the rate must round to the same value as the one in the
    // case before its deviate is taken.
    EXPECT_EQ(plotted.deviate, InverseNormal(c.plottedRate));
}

// Half a trial is 0.5 / (yes + no): 0 of 20 moves up to 0.5/20 = 1/40, and 7 of 7 moves down to 1
// - 0.5/7 = 13/14. One trial moves 0 to 0.5, the same rate as 1 of 2, so only the flag tells those
// two cases apart.
INSTANTIATE_TEST_SUITE_P(Rates, PlottedRate,
                         ::testing::Values(RateCase{"Inside", 10, 40, 0.2L, false},
                                           RateCase{"Zero", 0, 20, 1.0L / 40, true},
                                           RateCase{"One", 7, 0, 1.0L - 1.0L / 14, true},
                                           RateCase{"ZeroOfOneTrial", 0, 1, 0.5L, true},
                                           RateCase{"HalfOfTwoTrials", 1, 1, 0.5L, false}),
                         test::CaseName{});

TEST(ReadCountTable, FlagsARowWhosePointWasCorrectedButKeepsItsCounts) {
    FitData data;
    const std::vector<bool> corrected = ReadCountTable(TableOf({{10, 40, 35, 15}, {10, 40, 7, 0}}), data);
    // One corrected rate is enough to flag the row: its false-alarm rate is 10/50 = 0.2 and needs
    // no correction, but its hit rate is 7/7.
    EXPECT_EQ(corrected, std::vector<bool>({false, false, true}));
    EXPECT_EQ(data.YesSignal[2], 7.0L);
    EXPECT_EQ(data.NoSignal[2], 0.0L);
    EXPECT_EQ(data.Zh[2], InverseNormal(1.0L - 1.0L / 14));
}

}  // namespace
}  // namespace quillon
