/*
 * Checks the name under which a chosen file is saved: AddCsvExtension appends ".csv" unless the
 * name already ends in an accepted spelling of it.
 */
#include <gtest/gtest.h>

#include <string>

#include "countfile/csv_extension.h"
#include "tests/support/named_case.h"

namespace quillon {
namespace {

struct NameCase : test::NamedCase {
    const char* chosen;
    const char* saved;
};

class AddCsvExtensionRule : public testing::TestWithParam<NameCase> {};

TEST_P(AddCsvExtensionRule, GivesTheSavedName) { EXPECT_EQ(AddCsvExtension(GetParam().chosen), GetParam().saved); }

// Just ".csv" and ".CSV" are accepted as they stand; mixed case such as "b.Csv" gets a second
// extension. So does a bare ".csv", which has no name before it. A folder called run.csv does not
// count, since the last part of the path decides.
INSTANTIATE_TEST_SUITE_P(
    Names, AddCsvExtensionRule,
    testing::Values(NameCase{"NoExtension", "a", "a.csv"}, NameCase{"LowerCaseCsvKept", "data.csv", "data.csv"},
                    NameCase{"UpperCaseCsvKept", "DATA.CSV", "DATA.CSV"},
                    NameCase{"OtherExtension", "data.txt", "data.txt.csv"},
                    NameCase{"CapitalisedCsv", "b.Csv", "b.Csv.csv"}, NameCase{"MixedCaseCsv", "b.cSV", "b.cSV.csv"},
                    NameCase{"ShorterExtension", "x.cs", "x.cs.csv"}, NameCase{"OnlyTheExtension", ".csv", ".csv.csv"},
                    NameCase{"OneLetterCsvKept", "a.csv", "a.csv"}, NameCase{"Empty", "", ".csv"},
                    NameCase{"FolderAndBlankKept", "/home/u/run 1.csv", "/home/u/run 1.csv"},
                    NameCase{"CsvFolder", "/home/u/run.csv/x", "/home/u/run.csv/x.csv"}),
    test::CaseName{});

}  // namespace
}  // namespace quillon
