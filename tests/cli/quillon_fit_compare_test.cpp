// quillon-fit --compare as a user runs it: the shipped study of three
// participants in every format, participants that cannot be compared among
// those that can, and the count files as one participant's conditions.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "quillon_fit_runner.h"

namespace {

using namespace quillon::testing;

// Runs quillon-fit as a separate program and checks how it compares conditions within each
// participant. Most tests add their own options to the shared arguments through With, run the
// program, and read its JSON output through Records, one object per line. Participants come first,
// in input order, and the summary, when asked for, is the last record. Exit status and standard
// error are checked beside the records, because a run can report a failure and still deliver
// results.
const std::string kStudy = kExamplesDir + "/three-participants.csv";
// The fixed seed is part of the shared arguments, so runs built from them can be compared with
// each other, down to the exact text.
const std::vector<std::string> kCompare = {"--by", "participant", "--compare", "condition", "--fast", "--seed", "1"};

// Takes the first list by value, so kCompare itself is never changed. The additions go last, which
// lets a caller end with the input file.
std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// Uses EXPECT because googletest's ASSERT macros cannot be used in a function that returns a
// value. After a parse error the test is marked failed but goes on with an empty object, whose
// fields read as undefined.
QJsonObject Parsed(const std::string& line) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << line;
    return document.object();
}

// Does not check how many lines came, so callers assert the size before they index into the
// result.
std::vector<QJsonObject> Records(const std::string& out) {
    std::vector<QJsonObject> records;
    for (const std::string& line : Lines(out)) records.push_back(Parsed(line));
    return records;
}

TEST(QuillonFitCompare, ComparesEachParticipantOfTheShippedStudyAndSummarises) {
    const Outcome outcome = QuillonFit(With(kCompare, {"--json", "--summary", kStudy}));
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    const std::vector<QJsonObject> records = Records(outcome.out);
    // Three participants and one summary record.
    ASSERT_EQ(records.size(), 4u);
    const char* names[] = {"p01", "p02", "p03"};
    for (int k = 0; k < 3; ++k) {
        const QJsonObject& record = records[k];
        EXPECT_EQ(record["group"].toObject()["participant"].toString(), names[k]);
        EXPECT_EQ(record["conditions"].toArray(), QJsonArray({"quiet", "masked"}));
        EXPECT_TRUE(record["error"].isNull());
        const QJsonObject unequal = record["compare"].toObject()["unequal"].toObject();
        const double separate = unequal["separate"].toObject()["neg_log_lik"].toDouble();
        const double common = unequal["common"].toObject()["neg_log_lik"].toDouble();
        EXPECT_GT(separate, 0);
        // Sharing parameters between conditions cannot fit better than leaving them free, so the
        // common negative log-likelihood is never the lower one. Equality is allowed.
        EXPECT_GE(common, separate);
        EXPECT_EQ(record["tests"].toArray().size(), 4);
        EXPECT_EQ(record["differences"].toArray().size(), 6);  // mu_s, d_a, Az of both variances
    }
    const QJsonObject summary = records[3]["summary"].toObject();
    EXPECT_TRUE(summary["failed"].toArray().isEmpty());
    const QJsonArray quantities = summary["quantities"].toArray();
    ASSERT_FALSE(quantities.isEmpty());
    // All three participants enter the quantity, which agrees with the empty failed list above.
    EXPECT_EQ(quantities[0].toObject()["n"].toInt(), 3);
}

// The separate model is every table fitted on its own.
TEST(QuillonFitCompare, SeparateModelIsTheSumOfTheTablesOwnFits) {
    // Grouping by both columns gives one record per table. The --fast and --seed options repeat
    // those in kCompare, so both runs fit under the same settings.
    const Outcome tables =
        QuillonFit({"--by", "participant,condition", "--json", "--fast", "--seed", "1", kStudy});
    ASSERT_EQ(tables.status, 0) << tables.err;
    std::map<std::string, double> sums;
    for (const QJsonObject& table : Records(tables.out)) {
        // A participant's entry starts at 0 on first use, so its tables add up whatever order they
        // arrive in.
        sums[table["group"].toObject()["participant"].toString().toStdString()] +=
            table["equal"].toObject()["neg_log_lik"].toDouble();
    }
    const Outcome compared = QuillonFit(With(kCompare, {"--json", kStudy}));
    ASSERT_EQ(compared.status, 0) << compared.err;
    for (const QJsonObject& record : Records(compared.out)) {
        const std::string name = record["group"].toObject()["participant"].toString().toStdString();
        const double separate =
            record["compare"].toObject()["equal"].toObject()["separate"].toObject()["neg_log_lik"].toDouble();
        // The tolerance is relative: a sum of 500 allows a difference of 5e-7. A name absent from
        // the first run makes at() throw, which fails the test instead of comparing with 0.
        EXPECT_NEAR(separate, sums.at(name), 1e-9 * sums.at(name)) << name;
    }
}

TEST(QuillonFitCompare, GivesTheSameOutputWithSeveralJobsAndEveryCsvLineItsColumns) {
    const Outcome one = QuillonFit(With(kCompare, {"--summary", kStudy}));
    const Outcome two = QuillonFit(With(kCompare, {"--summary", "--jobs", "2", kStudy}));
    ASSERT_EQ(one.status, 0) << one.err;
    // The whole text must match, so neither the order of participants nor a digit may depend on
    // the number of jobs.
    EXPECT_EQ(one.out, two.out);
    EXPECT_NE(one.out.find("Summary of the participants"), std::string::npos);

    const Outcome csv = QuillonFit(With(kCompare, {"--csv", "--summary", kStudy}));
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<std::string> lines = Lines(csv.out);
    ASSERT_GT(lines.size(), 1u);
    // No cell of this study holds a comma or a quote.
    const auto commas = [](const std::string& line) { return std::count(line.begin(), line.end(), ','); };
    // The header sets the number of columns, and summary lines must fill it just as participant
    // lines do.
    for (const std::string& line : lines) EXPECT_EQ(commas(line), commas(lines.front())) << line;
    EXPECT_TRUE(lines.front().starts_with("participant,file,kind,"));
}

TEST(QuillonFitCompare, ReportsAParticipantThatCannotBeComparedAndFitsTheOthers) {
    const std::string study =
        "participant,condition,yes_noise,no_noise,yes_signal,no_signal\n"
        "p1,a,20,80,60,40\np1,a,40,60,75,25\np1,b,30,70,50,50\np1,b,15,85,40,60\n"
        "p2,a,35,65,70,30\np2,a,5,95,30,70\n"
        "p3,b,30,70,50,50\np3,b,15,85,40,60\np3,a,20,80,60,40\np3,a,40,60,75,25\n";
    const Outcome outcome = QuillonFit(With(kCompare, {"--json", "--summary", "-"}), study);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "-:6: [participant=p2] this participant has only the condition \"a\"; a comparison needs "
                           "two or more\n");
    const std::vector<QJsonObject> records = Records(outcome.out);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_TRUE(records[0]["error"].isNull());
    // The participant that failed keeps its place among the records, with an error and a null
    // comparison, so p3 is still at index 2.
    EXPECT_EQ(records[1]["error"].toObject()["kind"].toString(), "group");
    EXPECT_TRUE(records[1]["compare"].isNull());
    EXPECT_TRUE(records[2]["error"].isNull());
    EXPECT_EQ(records[2]["conditions"].toArray(), QJsonArray({"a", "b"}));  // in the first participant's order
    const QJsonArray failed = records[3]["summary"].toObject()["failed"].toArray();
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0].toObject()["participant"].toString(), "p2");
}

// 400 MB of address space hold the program, its libraries and threads, but
// not a million conditions' tables (well over a gigabyte once held).
constexpr long kAddressLimitKiB = 400000;

TEST(QuillonFitCompare, RefusesAParticipantOfAMillionConditionsWithinAnAddressLimit) {
    // The rows are generated into a pipe, a million for a and then two for b, so the program must
    // read past all of a's rows to reach b.
    const std::string script =
        "awk 'BEGIN { print \"p,c,yes_noise,no_noise,yes_signal,no_signal\"; for (i = 0; i < 1000000; ++i) "
        "print \"a,\" i \",20,80,60,40\"; print \"b,x,20,80,60,40\"; print \"b,y,10,90,45,55\" }'";
    // The limit is set in the shell that starts the pipeline, and its child processes inherit it.
    const Outcome run = Shell("ulimit -v " + std::to_string(kAddressLimitKiB) + "; " + script + " | " +
                              FitCommand({"--json", "--fast", "--by", "p", "--compare", "c", "-"}));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "-:102: [p=a] this participant has more than 100 conditions\n");
    const std::vector<std::string> records = Lines(run.out);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(Parsed(records[1])["error"].isNull()) << "the participant after it is compared";
}

TEST(QuillonFitCompare, TakesTheCountFilesAsTheConditionsOfOneParticipant) {
    const Outcome outcome = QuillonFit({"--compare", "--json", "--fast", "two_rows.csv", "corrected_point.csv"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::vector<QJsonObject> records = Records(outcome.out);
    ASSERT_EQ(records.size(), 1u);
    // Without --by there is no grouping column, so the group is an empty object and the file names
    // serve as conditions, in argument order.
    EXPECT_TRUE(records[0]["group"].toObject().isEmpty());
    EXPECT_EQ(records[0]["conditions"].toArray(), QJsonArray({"two_rows.csv", "corrected_point.csv"}));

    const Outcome missing = QuillonFit({"--compare", "--fast", "two_rows.csv", "none.csv"});
    // One file that cannot be read gives exit status 1, even though the other file is good.
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.starts_with("none.csv: ")) << missing.err;
}

}  // namespace
