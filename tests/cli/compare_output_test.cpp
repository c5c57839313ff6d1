// The --compare outputs of comparisons built by hand, so that they do not
// hang on the fits: JSON read back by a JSON parser with the names scripts
// rely on, CSV lines as long as the heading, and figures that do not exist
// written as null or an empty cell, never as text that breaks the format.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <limits>
#include <set>
#include <sstream>

#include "cli/compare_csv.h"
#include "cli/compare_json.h"
#include "cli/compare_text.h"
#include "cli/exit_status.h"
#include "cli/participant_comparison.h"
#include "countfile/csv_records.h"

namespace quillon::cli {
namespace {

// Builds fixed comparison and summary values, passes them to the JSON, CSV and text writers and
// the exit-status function, and checks what comes back. WithMaximum and WithoutMaximum make model
// fits, HandComparison assembles them, and Compared and NotCompared wrap the outcome for one
// participant. Parsed and CsvFields turn written text back into fields for the tests to inspect.
// Each test builds its own values, so one may alter its copy without touching another. Expected
// numbers, row counts and row positions follow from the builders, so a change there must be
// carried into the tests.
constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();

// Derives the criteria from the arguments, so a caller gives few numbers. With 8 parameters and a
// negLogLik of 12.5, aic is 25 + 16 = 41, bic is 25 + 56 = 81 and g2 is 2 * 2.5 = 5. The kind is
// left at its default, which the JSON test expects to be written as "interior".
JointModelFit WithMaximum(JointModelName name, int parameters, Real negLogLik, int conditions) {
    JointModelFit fit;
    fit.name = name;
    fit.parameters = parameters;
    fit.df = 6 - parameters;
    fit.negLogLik = negLogLik;
    fit.aic = 2 * negLogLik + 2 * parameters;
    fit.bic = 2 * negLogLik + parameters * 7.0L;
    fit.g2 = 2 * (negLogLik - 10);
    // The first value grows with the condition's index, 0.5 and then 1.5, so a test can tell which
    // condition an estimate belongs to.
    for (int k = 0; k < conditions; ++k) fit.estimates.push_back({0.5L + k, 1.25L, 0.4L, 0.6L});
    return fit;
}

// Leaves negLogLik, aic, bic, g2 and the estimates unset; the JSON test relies on this to find
// nulls and an empty array.
JointModelFit WithoutMaximum(JointModelName name, int parameters) {
    JointModelFit fit;
    fit.name = name;
    fit.parameters = parameters;
    fit.df = 6 - parameters;
    fit.kind = MaximumKind::SigmaUnbounded;
    // The cause is a condition's name with a comma and quotes in it, so lists of names must
    // survive escaping as well as single values.
    fit.causes = {"B,\"quoted\""};
    fit.notes = {"The likelihood has no maximum: the shared sigma_s grows without bound."};
    return fit;
}

// Two conditions; the equal-variance common model without a maximum, a
// not-a-number among the unequal-variance estimates, an open interval end.
StudyComparison HandComparison() {
    StudyComparison c;
    // The order matters: kinds, estimates and differences refer to conditions by position, 0 for
    // "A" and 1 for the name that needs quoting.
    c.conditions = {"A", "B,\"quoted\""};
    c.equal.kinds = {MaximumKind::Interior, MaximumKind::Ridge};
    c.equal.separate = WithMaximum(JointModelName::Separate, 8, 12.5L, 2);
    c.equal.common = WithoutMaximum(JointModelName::Common, 7);
    // The 1 is the index of the condition compared with the first. The first difference has an
    // interval without an upper end, the second no interval at all; the writers must keep these
    // two cases apart.
    c.equal.differences = {{DifferenceQuantity::MuS, 1, 0.3L, ProfileInterval{0.1L, std::nullopt}},
                           {DifferenceQuantity::DA, 1, 0.3L, std::nullopt}};
    c.unequal.separate = WithMaximum(JointModelName::Separate, 10, 11.0L, 2);
    // Must follow the line that fills the estimates, since it overwrites the second condition's
    // entry.
    c.unequal.separate.estimates[1].sigmaS = kNaN;
    c.unequal.commonSigma = WithMaximum(JointModelName::CommonSigma, 9, 11.5L, 2);
    c.unequal.common = WithMaximum(JointModelName::Common, 8, 13.0L, 2);
    // The statistics of the unequal-variance tests agree with the fits above: 2 * (11.5 - 11.0) =
    // 1, 2 * (13.0 - 11.5) = 3 and 2 * (13.0 - 11.0) = 4. Their degrees of freedom are the
    // differences in parameters, such as 10 - 8 = 2. The first test has neither statistic nor p,
    // just the reason.
    c.tests = {{BinormalVariant::Equal, JointModelName::Separate, JointModelName::Common, 1, std::nullopt, std::nullopt,
                "The common model has no maximum."},
               {BinormalVariant::Unequal, JointModelName::Separate, JointModelName::CommonSigma, 1, 1.0L, 0.31L, ""},
               {BinormalVariant::Unequal, JointModelName::CommonSigma, JointModelName::Common, 1, 3.0L, 0.08L, ""},
               {BinormalVariant::Unequal, JointModelName::Separate, JointModelName::Common, 2, 4.0L, 0.13L, ""}};
    return c;
}

ParticipantComparison Compared() {
    ParticipantComparison p;
    p.path = "study.csv";
    p.group = {{"participant", "p1"}};
    p.comparison = HandComparison();
    // Reads through the comparison, so it has to come after the assignment above.
    p.conditions = p.comparison->conditions;
    return p;
}

// Leaves the comparison unset and gives a failure in its place. The 5 is the input row, which
// appears as "row" in the JSON error and after the file name on standard error.
ParticipantComparison NotCompared() {
    ParticipantComparison p;
    p.path = "study.csv";
    p.group = {{"participant", "p2"}};
    p.conditions = {"A"};
    p.failure = FileFailure{FileStep::Group, "this participant has only the condition \"A\"", 5};
    return p;
}

// The status says what went wrong: the input, or the search for a joint
// maximum that every table's own maximum promised.
TEST(CompareExitStatus, TellsAFailedJointSearchFromAFaultyInput) {
    EXPECT_EQ(ExitStatusOf(Compared()), kExitFitted);
    EXPECT_EQ(ExitStatusOf(NotCompared()), kExitBadInput);
    ParticipantComparison searchFailed = Compared();
    // One flagged model is enough to change the status of the whole comparison, though its other
    // figures stay as they were.
    searchFailed.comparison->unequal.commonSigma->searchFailed = true;
    EXPECT_EQ(ExitStatusOf(searchFailed), kExitNumericalFailure);
    // Standard error says so, naming the file, the participant and the model.
    EXPECT_EQ(CompareFailureText(searchFailed).rfind(
                  "study.csv: [participant=p1] the unequal common_sigma model's joint maximum was not reached", 0),
              0u)
        << CompareFailureText(searchFailed);
}

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
// Text that does not parse therefore yields an empty object, and the caller's own checks fail as
// well.
QJsonObject Parsed(const std::string& line) {
    // Holds for the end of the text too: the writer returns the record without a line feed.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << line;
    EXPECT_TRUE(document.isObject());
    return document.object();
}

// Comparing whole sets catches a key that was added or renamed as well as one that is lacking,
// whatever the order.
std::set<std::string> Keys(const QJsonObject& object) {
    std::set<std::string> keys;
    for (const QString& key : object.keys()) keys.insert(key.toStdString());
    return keys;
}

using KeySet = std::set<std::string>;
// Shared by fits with and without a maximum: a figure that does not exist keeps its key and
// becomes null, so scripts find the same names in both.
const KeySet kModelKeys = {"neg_log_lik",    "parameters", "df",     "aic",       "bic",  "g2",
                           "sigma_at_floor", "account",    "causes", "estimates", "notes"};

TEST(CompareJson, UsesTheNamesScriptsReadAndNullForWhatIsNot) {
    const QJsonObject record = Parsed(CompareJsonLine(Compared()));
    EXPECT_EQ(Keys(record),
              KeySet({"group", "file", "conditions", "compare", "account", "differences", "tests", "error"}));
    // One entry for each condition, in the order of the conditions, taken from the kinds of the
    // equal-variance model.
    EXPECT_EQ(record["account"].toObject()["equal"].toArray(), QJsonArray({"interior", "ridge"}));
    EXPECT_EQ(record["group"].toObject()["participant"].toString(), "p1");
    EXPECT_EQ(record["conditions"].toArray()[1].toString(), "B,\"quoted\"");
    EXPECT_TRUE(record["error"].isNull());
    const QJsonObject compare = record["compare"].toObject();
    EXPECT_EQ(Keys(compare), KeySet({"equal", "unequal"}));
    EXPECT_EQ(Keys(compare["equal"].toObject()), KeySet({"separate", "common"}));
    // The common_sigma key belongs to the unequal-variance model alone; the equal-variance set
    // above lacks it.
    EXPECT_EQ(Keys(compare["unequal"].toObject()), KeySet({"separate", "common_sigma", "common"}));

    const QJsonObject separate = compare["equal"].toObject()["separate"].toObject();
    EXPECT_EQ(Keys(separate), kModelKeys);
    EXPECT_EQ(separate["neg_log_lik"].toDouble(), 12.5);
    EXPECT_EQ(separate["parameters"].toInt(), 8);
    const QJsonObject estimate = separate["estimates"].toArray()[1].toObject();
    EXPECT_EQ(Keys(estimate), KeySet({"condition", "mu_s", "sigma_s", "d_a", "az"}));
    EXPECT_EQ(estimate["condition"].toString(), "B,\"quoted\"");
    // The second condition's value from WithMaximum: 0.5 + 1.
    EXPECT_EQ(estimate["mu_s"].toDouble(), 1.5);

    const QJsonObject common = compare["equal"].toObject()["common"].toObject();
    EXPECT_EQ(Keys(common), kModelKeys);
    for (const char* key : {"neg_log_lik", "aic", "bic", "g2"}) EXPECT_TRUE(common[key].isNull()) << key;
    EXPECT_TRUE(common["estimates"].toArray().isEmpty());
    EXPECT_EQ(common["notes"].toArray().size(), 1);
    EXPECT_EQ(common["account"].toString(), "sigma_unbounded");
    EXPECT_EQ(common["causes"].toArray(), QJsonArray({"B,\"quoted\""}));
    EXPECT_EQ(separate["account"].toString(), "interior");

    const QJsonObject unequal = compare["unequal"].toObject()["separate"].toObject();
    // JSON has no not-a-number, so the NaN set in HandComparison has to arrive as null.
    EXPECT_TRUE(unequal["estimates"].toArray()[1].toObject()["sigma_s"].isNull());
}

TEST(CompareJson, WritesTheDifferencesAndTestsWithOpenEndsAsOpen) {
    const QJsonObject record = Parsed(CompareJsonLine(Compared()));
    const QJsonArray differences = record["differences"].toArray();
    ASSERT_EQ(differences.size(), 2);
    const QJsonObject muS = differences[0].toObject();
    EXPECT_EQ(Keys(muS), KeySet({"model", "quantity", "condition", "from", "value", "lower", "upper"}));
    EXPECT_EQ(muS["model"].toString(), "equal");
    EXPECT_EQ(muS["quantity"].toString(), "mu_s");
    EXPECT_EQ(muS["condition"].toString(), "B,\"quoted\"");
    EXPECT_EQ(muS["from"].toString(), "A");
    // 0.1 has no exact binary form, so this equality also demands that the number is written with
    // enough digits to read back as the same double.
    EXPECT_EQ(muS["lower"].toDouble(), 0.1);
    // An end is a number, the string "open" or null, so a reader of the record must check its type
    // before using it.
    EXPECT_EQ(muS["upper"].toString(), "open");
    // No interval at all: neither end is known.
    EXPECT_TRUE(differences[1].toObject()["lower"].isNull());
    EXPECT_TRUE(differences[1].toObject()["upper"].isNull());

    const QJsonArray tests = record["tests"].toArray();
    ASSERT_EQ(tests.size(), 4);
    const QJsonObject untested = tests[0].toObject();
    EXPECT_EQ(Keys(untested), KeySet({"model", "from", "to", "statistic", "df", "p", "note"}));
    EXPECT_TRUE(untested["statistic"].isNull());
    EXPECT_TRUE(untested["p"].isNull());
    EXPECT_EQ(untested["note"].toString(), "The common model has no maximum.");
    // The third test of HandComparison, from common_sigma to common; its empty note is expected as
    // null below, not as an empty string.
    const QJsonObject tested = tests[2].toObject();
    EXPECT_EQ(tested["model"].toString(), "unequal");
    EXPECT_EQ(tested["from"].toString(), "common_sigma");
    EXPECT_EQ(tested["to"].toString(), "common");
    EXPECT_EQ(tested["statistic"].toDouble(), 3.0);
    EXPECT_TRUE(tested["note"].isNull());
}

TEST(CompareJson, GivesAParticipantNotComparedItsErrorAndNulls) {
    const QJsonObject record = Parsed(CompareJsonLine(NotCompared()));
    // Qt returns an undefined value for an absent key, and isNull() is false for that, so this
    // also proves that the keys are there.
    for (const char* key : {"compare", "account", "differences", "tests"}) EXPECT_TRUE(record[key].isNull()) << key;
    const QJsonObject error = record["error"].toObject();
    EXPECT_EQ(error["kind"].toString(), "group");
    EXPECT_EQ(error["row"].toInt(), 5);
    EXPECT_EQ(error["message"].toString(), "this participant has only the condition \"A\"");
}

// The records of a CSV text, each as its fields.
std::vector<std::vector<std::string>> CsvFields(const std::string& text) {
    // Reading through the CSV reader undoes the quoting, so the tests can compare fields with the
    // plain names.
    std::istringstream in(text);
    CsvRecords records(in);
    std::vector<std::vector<std::string>> all;
    while (std::optional<CsvRecord> record = records.Next()) all.push_back(record->fields);
    return all;
}

// The name must be in the heading: for an unknown one the result is heading.size(), which is past
// the last field of a full line.
std::size_t ColumnOf(const std::vector<std::string>& heading, const std::string& name) {
    return static_cast<std::size_t>(std::find(heading.begin(), heading.end(), name) - heading.begin());
}

TEST(CompareCsv, FillsEveryLineToTheHeadingWithAKindOfItsOwn) {
    const std::vector<std::string> groupColumns = {"participant"};
    // The same grouping columns go to the heading and to both sets of lines; otherwise the fields
    // would not line up. The pieces are joined as they are, so each must end its own last line.
    const auto all = CsvFields(CompareCsvHeading(groupColumns) + CompareCsvLines(Compared(), groupColumns) +
                               CompareCsvLines(NotCompared(), groupColumns));
    const std::vector<std::string>& heading = all.front();
    EXPECT_EQ(heading.front(), "participant");
    std::map<std::string, int> kinds;
    for (std::size_t r = 1; r < all.size(); ++r) {
        EXPECT_EQ(all[r].size(), heading.size()) << r;
        ++kinds[all[r][ColumnOf(heading, "kind")]];
    }
    // 2 tables' accounts; 5 models, 4 of them with 2 estimates; 2 differences; 4 tests; the participant not compared.
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"account", 2}, {"model", 5}, {"estimate", 8}, {"difference", 2},
                                                 {"test", 4}, {"error", 1}}));
    // The search passes over the heading too, which cannot match because its own cell there reads
    // "kind". The first match is the mu_s difference, as HandComparison lists it first.
    const std::vector<std::string>& muS = *std::find_if(all.begin(), all.end(), [&](const auto& fields) {
        return fields[ColumnOf(heading, "kind")] == "difference";
    });
    EXPECT_EQ(muS[ColumnOf(heading, "condition")], "B,\"quoted\"");
    EXPECT_EQ(muS[ColumnOf(heading, "upper")], "open");
    EXPECT_EQ(all[2][ColumnOf(heading, "account")], "ridge");
    // Counts the rows before it: the heading, 2 accounts, the equal separate model and its 2
    // estimates, which makes index 6.
    EXPECT_EQ(all[1 + 2 + 1 + 2][ColumnOf(heading, "account")], "sigma_unbounded");  // the equal common model
    // Goes on from index 6: past the common model, which has no estimates, come the 2 differences,
    // then the unequal separate model at 9, the estimate of A at 10 and that of B at 11.
    const std::vector<std::string>& nan = all[1 + 2 + 1 + 2 + 1 + 2 + 1 + 1];  // unequal separate, estimate of B
    EXPECT_EQ(nan[ColumnOf(heading, "kind")], "estimate");
    EXPECT_EQ(nan[ColumnOf(heading, "sigma_s")], "");
    EXPECT_TRUE(IsCompareCsvColumn("kind"));
    // A grouping column comes from the input and is not one of the names the CSV writes itself.
    EXPECT_FALSE(IsCompareCsvColumn("participant"));
}

GroupSummary HandSummary() {
    GroupSummary summary;
    summary.conditions = {"A", "B"};
    // The figures fit together: 0.1 / sqrt(2) is about 0.07, and the ends lie 0.9 to either side
    // of the mean 0.5.
    Spread two{2, 0.5L, 0.1L, 0.07L, -0.4L, 1.4L};
    // One quantity has figures and nobody missing; the other has an empty spread and names two
    // participants, so both forms are written.
    summary.quantities = {{BinormalVariant::Equal, JointModelName::Separate, "A", SummaryQuantity::MuS, two, {}},
                          {BinormalVariant::Unequal, JointModelName::Common, "B", SummaryQuantity::Az, Spread{},
                           {"p1", "p3"}}};
    summary.pairs = {{BinormalVariant::Equal, JointModelName::Separate, SummaryQuantity::DA, "A", "B", two, 0.2L, {}}};
    summary.rejections = {{BinormalVariant::Equal, JointModelName::Separate, JointModelName::Common, 1, 2, {"p3"}}};
    summary.failed = {{"p3", "this participant lacks the condition \"B\""}};
    return summary;
}

TEST(CompareSummary, NamesTheParticipantsWithoutAFigureInEveryFormat) {
    const QJsonObject summary = Parsed(SummaryJsonLine(HandSummary()))["summary"].toObject();
    EXPECT_EQ(Keys(summary), KeySet({"conditions", "quantities", "pairs", "rejections", "failed"}));
    const QJsonObject empty = summary["quantities"].toArray()[1].toObject();
    EXPECT_EQ(Keys(empty), KeySet({"model", "fit", "condition", "quantity", "n", "mean", "sd", "se", "lower", "upper",
                                   "missing"}));
    EXPECT_EQ(empty["quantity"].toString(), "az");
    EXPECT_TRUE(empty["mean"].isNull());
    EXPECT_EQ(empty["missing"].toArray().size(), 2);
    const QJsonObject pair = summary["pairs"].toArray()[0].toObject();
    EXPECT_EQ(pair["from"].toString(), "A");
    EXPECT_EQ(pair["p"].toDouble(), 0.2);
    EXPECT_EQ(summary["rejections"].toArray()[0].toObject()["untested"].toArray()[0].toString(), "p3");
    EXPECT_EQ(summary["failed"].toArray()[0].toObject()["participant"].toString(), "p3");

    const auto all = CsvFields(CompareCsvHeading({"participant"}) + SummaryCsvLines(HandSummary(), {"participant"}));
    // The heading, 2 quantities, 1 pair, 1 rejection and 1 failed participant. It is an ASSERT
    // because the lines below index up to row 5.
    ASSERT_EQ(all.size(), 6u);
    for (const auto& fields : all) EXPECT_EQ(fields.size(), all.front().size());
    // Names share one cell, parted by semicolons, whereas the text report parts them by commas.
    EXPECT_EQ(all[2][ColumnOf(all.front(), "participants")], "p1; p3");
    EXPECT_EQ(all[5][ColumnOf(all.front(), "kind")], "summary_failed");

    const std::string text = SummaryText(HandSummary());
    EXPECT_NE(text.find("p1, p3"), std::string::npos) << text;
    EXPECT_NE(text.find("not compared: p3"), std::string::npos) << text;
}

TEST(CompareText, ShowsTheParticipantAndWhyItWasNotCompared) {
    EXPECT_TRUE(CompareText(Compared()).starts_with("study.csv [participant=p1]:\n"));
    // Empty text means nothing to report on standard error; a likelihood without a maximum is not
    // reported there.
    EXPECT_EQ(CompareFailureText(Compared()), "");
    EXPECT_NE(CompareText(NotCompared()).find("not compared: this participant has only"), std::string::npos);
    EXPECT_EQ(CompareFailureText(NotCompared()),
              "study.csv:5: [participant=p2] this participant has only the condition \"A\"\n");
}

// A failed search is the one numerical failure of a comparison: standard
// error names the participant and the model, and the status says so.
TEST(CompareText, NamesTheParticipantAndTheModelWhoseSearchFailed) {
    ParticipantComparison searchFailed = Compared();
    searchFailed.comparison->unequal.commonSigma->searchFailed = true;
    // Compared whole, so the wording and the final line feed count too. No row follows the file
    // name, unlike the failure of NotCompared, which carries row 5.
    EXPECT_EQ(CompareFailureText(searchFailed),
              "study.csv: [participant=p1] the unequal common_sigma model's joint maximum was not reached: the "
              "search on the shared values did not settle.\n");
    EXPECT_EQ(ExitStatusOf(searchFailed), kExitNumericalFailure);
    // A class of the likelihood is an answer, not a failure.
    EXPECT_EQ(ExitStatusOf(Compared()), kExitFitted);
}

}  // namespace
}  // namespace quillon::cli
