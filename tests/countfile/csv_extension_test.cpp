#include <gtest/gtest.h>

#include <string>

#include "countfile/csv_extension.h"

namespace quillon {
namespace {

struct NameCase {
    const char* chosen;
    const char* saved;
};

class AddCsvExtensionRule : public testing::TestWithParam<NameCase> {};

TEST_P(AddCsvExtensionRule, GivesTheSavedName) {
    EXPECT_EQ(AddCsvExtension(GetParam().chosen), GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(
    Names, AddCsvExtensionRule,
    testing::Values(NameCase{"a", "a.csv"}, NameCase{"data.csv", "data.csv"},
                    NameCase{"DATA.CSV", "DATA.CSV"}, NameCase{"data.txt", "data.txt.csv"},
                    NameCase{"b.Csv", "b.Csv.csv"}, NameCase{"b.cSV", "b.cSV.csv"},
                    NameCase{"x.cs", "x.cs.csv"}, NameCase{".csv", ".csv.csv"},
                    NameCase{"a.csv", "a.csv"}, NameCase{"", ".csv"},
                    NameCase{"/home/u/run 1.csv", "/home/u/run 1.csv"},
                    NameCase{"/home/u/run.csv/x", "/home/u/run.csv/x.csv"}));

}  // namespace
}  // namespace quillon
