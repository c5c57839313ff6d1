// --compare and --summary on the command line: the forms that are read, and
// the combinations that make no sense.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "tests/support/named_case.h"

namespace quillon::cli {
namespace {

using Arguments = std::vector<std::string>;

// Runs command lines with --compare through ParseArguments, once for those that must be read and
// once for those that must be refused. The readable ones are compared field by field with the
// expected options, and the refused ones must throw a UsageError whose message contains a given
// piece of text. Both tables turn on the same point: with --by the option takes a column, and
// without it the comparison is between count files.
struct ReadCase : test::NamedCase {
    Arguments arguments;
    std::string compareColumn;  // expected
    Arguments groupBy;
    Arguments files;
    bool summary;
};

class CompareArguments : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CompareArguments, AreRead) {
    const CliOptions options = ParseArguments(GetParam().arguments);
    // Set in both forms; only the column tells them apart, being empty when count files are
    // compared.
    EXPECT_TRUE(options.compare);
    EXPECT_EQ(options.compareColumn, GetParam().compareColumn);
    EXPECT_EQ(options.groupBy, GetParam().groupBy);
    EXPECT_EQ(options.files, GetParam().files);
    EXPECT_EQ(options.summary, GetParam().summary);
}

// Whether the word after --compare is its column depends on --by anywhere on the line, even later,
// as in ColumnBeforeBy. In the last case --by stands after the double dash and is a file name, so
// a.csv is a file too and not a column.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompareArguments,
    ::testing::Values(
        ReadCase{"CountFiles", {"--compare", "a.csv", "b.csv"}, "", {}, {"a.csv", "b.csv"}, false},
        ReadCase{"ColumnAfterBy", {"--by", "p", "--compare", "c", "s.csv"}, "c", {"p"}, {"s.csv"}, false},
        ReadCase{"ColumnBeforeBy", {"--compare", "c", "--by=p,q", "--summary", "s.csv"}, "c", {"p", "q"}, {"s.csv"},
                 true},
        ReadCase{"InlineColumn", {"--json", "--compare=c", "--by", "p", "--fast", "s.csv"}, "c", {"p"}, {"s.csv"},
                 false},
        ReadCase{"ByAfterDoubleDashIsAFile", {"--compare", "a.csv", "--", "--by"}, "", {}, {"a.csv", "--by"}, false}),
    test::CaseName{});

struct BadCase : test::NamedCase {
    Arguments arguments;
    std::string message;  // a part of the usage error's
};

class BadCompareArguments : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCompareArguments, AreAUsageError) {
    // Caught by hand because the message is checked as well. Without that, a command line refused
    // for some other reason would pass.
    try {
        ParseArguments(GetParam().arguments);
        ADD_FAILURE() << "no usage error";
    } catch (const UsageError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

// In ColumnIsAByColumn the names C and c count as the same column. NoColumnWithBy ends with
// --compare, so there is no next argument to take, whereas the same bare option is complete when
// count files are compared.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCompareArguments,
    ::testing::Values(
        BadCase{"OneCountFile", {"--compare", "a.csv"}, "two or more count files"},
        BadCase{"CountFileTwice", {"--compare", "a.csv", "b.csv", "a.csv"}, "names the count file \"a.csv\" twice"},
        BadCase{"ColumnWithoutBy", {"--compare=c", "a.csv", "b.csv"}, "takes a column only with --by"},
        BadCase{"NoColumnWithBy", {"--by", "p", "s.csv", "--compare"}, "--compare needs a value"},
        BadCase{"TwoColumns", {"--by", "p", "--compare", "c,d", "s.csv"}, "one column"},
        BadCase{"ColumnIsAByColumn", {"--by", "p,C", "--compare", "c", "s.csv"}, "is one of the --by columns"},
        BadCase{"SummaryWithoutCompare", {"--by", "p", "--summary", "s.csv"}, "--summary goes with --by and --compare"},
        BadCase{"SummaryWithoutBy", {"--compare", "--summary", "a.csv", "b.csv"}, "--summary goes with --by"},
        BadCase{"Stats", {"--compare", "--stats", "a.csv", "b.csv"}, "--stats does not go with --compare"},
        BadCase{"Progress", {"--compare", "--progress", "a.csv", "b.csv"}, "--progress does not go with --compare"},
        BadCase{"BothModels", {"--compare", "--model", "both", "a.csv", "b.csv"}, "not both"},
        BadCase{"Plot", {"--compare", "--plot", "p.png", "a.csv", "b.csv"}, "draw one table"},
        BadCase{"Figure", {"--compare", "--figure", "f.pdf", "a.csv", "b.csv"}, "draw one table"},
        BadCase{"CsvColumnOfItsOwn", {"--csv", "--by", "kind", "--compare", "c", "s.csv"}, "writes a column \"kind\""}),
    test::CaseName{});

}  // namespace
}  // namespace quillon::cli
