#include "cli/study_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/named_case.h"
#include "tests/support/temporary_folder.h"

namespace quillon::cli {
namespace {

const std::string kHeading = "participant,condition,yes_noise,no_noise,yes_signal,no_signal\n";

// What one participant of a grouping came to: its name and conditions, or
// the start of its failure's message.
struct Gathered {
    std::string name;
    std::vector<std::string> conditions;
    // Empty when the participant was gathered; otherwise the whole message, of which the cases
    // compare only the start.
    std::string failure;
    // Stays 0 when there is no failure.
    int line = 0;
};

// --by participant --compare condition on `file`.
CliOptions ByParticipant(const std::filesystem::path& file) {
    CliOptions options;
    options.groupBy = {"participant"};
    options.compare = true;
    options.compareColumn = "condition";
    options.files = {file.string()};
    return options;
}

// Runs the jobs to their end, past any that failed, and checks on the way what holds for each of
// them: a failed job has no tables, and a gathered one has a table for each condition in the same
// order.
std::vector<Gathered> GatherAll(ParticipantJobs& jobs) {
    std::vector<Gathered> all;
    // The empty optional means that the input is used up; a refused participant still comes as a
    // job.
    while (std::optional<ParticipantJob> job = jobs.Next()) {
        Gathered gathered{ParticipantName(job->group), job->conditions, "", 0};
        if (job->failure) {
            gathered.failure = job->failure->message;
            gathered.line = job->failure->line;
            EXPECT_TRUE(job->tables.empty()) << gathered.name;
        } else {
            EXPECT_EQ(job->tables.size(), job->conditions.size()) << gathered.name;
            for (std::size_t k = 0; k < job->tables.size(); ++k) {
                EXPECT_EQ(job->tables[k].condition, job->conditions[k]);
            }
        }
        all.push_back(gathered);
    }
    return all;
}

struct GroupingCase : test::NamedCase {
    std::string rows;  // after the heading
    // Per participant: its name, and its failure's message start (empty: gathered).
    std::vector<std::pair<std::string, std::string>> expected;
};

class Grouping : public TemporaryFolderTest, public ::testing::WithParamInterface<GroupingCase> {};

TEST_P(Grouping, NamesEachParticipantWithItsFault) {
    const std::filesystem::path file = folder_ / "study.csv";
    WriteFile(file, kHeading + GetParam().rows);
    const CliOptions options = ByParticipant(file);
    ParticipantJobs jobs(options);
    const std::vector<Gathered> all = GatherAll(jobs);
    // This has to stop the test when the counts differ, as the loop uses one index for both lists.
    ASSERT_EQ(all.size(), GetParam().expected.size());
    for (std::size_t k = 0; k < all.size(); ++k) {
        EXPECT_EQ(all[k].name, GetParam().expected[k].first);
        // An empty expected text is the start of every message, so this check alone would let an
        // unexpected failure pass. The comparison of emptiness below closes that gap.
        EXPECT_TRUE(all[k].failure.starts_with(GetParam().expected[k].second))
            << all[k].name << ": " << all[k].failure;
        EXPECT_EQ(all[k].failure.empty(), GetParam().expected[k].second.empty()) << all[k].name;
    }
}

// The four counts that end a row, with the line end: "p1,A," + kA is the row p1,A,20,80,60,40.
const std::string kA = "20,80,60,40\n";
const std::string kB = "10,90,45,55\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, Grouping,
    ::testing::Values(
        GroupingCase{"EveryParticipantHasTheConditions",
                     "p1,A," + kA + "p1,B," + kB + "p2,B," + kB + "p2,A," + kA,
                     {{"p1", ""}, {"p2", ""}}},
        GroupingCase{"MissingCondition",
                     "p1,A," + kA + "p1,B," + kB + "p1,C," + kA + "p2,A," + kA + "p2,B," + kB + "p3,A," + kA +
                         "p3,B," + kB + "p3,C," + kB,
                     {{"p1", ""}, {"p2", "this participant lacks the condition \"C\", which participant \"p1\" has"},
                      {"p3", ""}}},
        GroupingCase{"ConditionOfOneParticipantOnly",
                     "p1,A," + kA + "p1,B," + kB + "p2,A," + kA + "p2,B," + kB + "p2,X," + kB,
                     {{"p1", ""}, {"p2", "this participant has the condition \"X\", which participant \"p1\" has not"}}},
        GroupingCase{"OneConditionOnly",
                     "p1,A," + kA + "p2,A," + kA + "p2,B," + kB,
                     {{"p1", "this participant has only the condition \"A\"; a comparison needs two or more"},
                      {"p2", ""}}},
        GroupingCase{"ParticipantSplit",
                     "p1,A," + kA + "p1,B," + kB + "p2,A," + kA + "p2,B," + kB + "p1,C," + kA + "p1,D," + kB,
                     {{"p1", ""}, {"p2", ""}, {"p1", "the rows of this participant do not stand together"}}},
        GroupingCase{"ParticipantBackAfterAnother",
                     "p1,A," + kA + "p1,B," + kB + "p2,A," + kA + "p2,B," + kB + "p1,A," + kA + "p3,A," + kA +
                         "p3,B," + kB,
                     {{"p1", ""},
                      {"p2", ""},
                      {"p1", "the rows of this participant do not stand together: they were on lines 2-3 and come "
                             "again after another participant's; what was written for it covers those lines only"},
                      {"p3", ""}}}),
    test::CaseName{});

// A condition whose rows reappear refuses its participant with both places,
// and the participants after it are still compared.
TEST_F(TemporaryFolderTest, AConditionTwiceInOneParticipantIsRefusedAndTheNextOneCompared) {
    const std::filesystem::path file = folder_ / "twice.csv";
    WriteFile(file, kHeading + "p1,A," + kA + "p1,B," + kB + "p1,A," + kA + "p2,A," + kA + "p2,B," + kB);
    const CliOptions options = ByParticipant(file);
    ParticipantJobs jobs(options);
    const std::optional<ParticipantJob> refused = jobs.Next();
    // The second half guards the dereferences below; a job without a failure would leave nothing
    // to read there.
    ASSERT_TRUE(refused && refused->failure);
    EXPECT_EQ(refused->failure->line, 4);
    EXPECT_EQ(refused->failure->message,
              "the rows of the condition \"A\" do not stand together: they were on lines 2-2 and come again after "
              "another condition's; sort the rows by the --by columns, then the condition");
    const std::optional<ParticipantJob> next = jobs.Next();
    ASSERT_TRUE(next);
    EXPECT_EQ(ParticipantName(next->group), "p2");
    // The message is streamed only when the check fails, and then there is a failure to read it
    // from.
    EXPECT_FALSE(next->failure) << next->failure->message;
    EXPECT_FALSE(jobs.Next());
}

TEST_F(TemporaryFolderTest, ACountOfOneConditionFailsItsParticipantAtItsCell) {
    const std::filesystem::path file = folder_ / "bad.csv";
    WriteFile(file, kHeading + "p1,A," + kA + "p1,B,10,x,45,55\n");
    const CliOptions options = ByParticipant(file);
    ParticipantJobs jobs(options);
    const std::optional<ParticipantJob> job = jobs.Next();
    ASSERT_TRUE(job && job->failure);
    EXPECT_EQ(job->failure->line, 3);
    // The column counts from 1 over the whole line, participant and condition included: in
    // p1,B,10,x the x is the fourth field, though only the second count.
    EXPECT_EQ(job->failure->column, 4);
}

// Each participant too large to hold, followed by one that is compared.
TEST_F(TemporaryFolderTest, OversizedParticipantsAreRefusedWithoutHoldingThem) {
    struct Oversized {
        std::string rows;
        std::string failure;
        int line;
    };
    std::string manyConditions;
    for (std::size_t k = 0; k <= kMostConditions; ++k) manyConditions += "p1,c" + std::to_string(k) + "," + kA;
    // Counts of 100 000 digits, whole numbers to the reader: four rows a table, and the third passes 1 MiB.
    const std::string count(100000, '1');
    std::string longCells;
    for (const char* condition : {"A", "B", "C"}) {
        for (int row = 0; row < 4; ++row) longCells += std::string("p1,") + condition + "," + count + ",1,1,1\n";
    }
    for (const Oversized& oversized :
         {Oversized{manyConditions, "this participant has more than 100 conditions", 102},
          Oversized{longCells, "the tables of this participant hold more than 1 MiB of text", 10}}) {
        const std::filesystem::path file = folder_ / "oversized.csv";
        WriteFile(file, kHeading + oversized.rows + "p2,A," + kA + "p2,B," + kB);
        const CliOptions options = ByParticipant(file);
        ParticipantJobs jobs(options);
        const std::vector<Gathered> all = GatherAll(jobs);
        ASSERT_EQ(all.size(), 2u);
        // The messages are compared whole here, not just by their start.
        EXPECT_EQ(all[0].failure, oversized.failure);
        EXPECT_EQ(all[0].line, oversized.line);
        // The refused p1 had other conditions than A and B, and p2 is not measured against them.
        EXPECT_EQ(all[1].failure, "");
    }
}

// Without --by and --compare there is no grouping column: all the files together make one
// participant, and each path, as given, is the name of a condition.
TEST_F(TemporaryFolderTest, CountFilesAreTheConditionsOfOneParticipant) {
    WriteFile(folder_ / "a.csv", kA);
    WriteFile(folder_ / "b.csv", kB + kA);
    CliOptions options;
    options.files = {(folder_ / "a.csv").string(), (folder_ / "b.csv").string()};
    ParticipantJobs jobs(options);
    const std::optional<ParticipantJob> job = jobs.Next();
    ASSERT_TRUE(job);
    EXPECT_FALSE(job->failure);
    EXPECT_EQ(job->conditions, options.files);
    ASSERT_EQ(job->tables.size(), 2u);
    // Both rows of b.csv belong to the one table of that condition.
    EXPECT_EQ(job->tables[1].counts.size(), 2u);
    EXPECT_FALSE(jobs.Next());

    options.files.push_back((folder_ / "none.csv").string());
    ParticipantJobs missing(options);
    const std::optional<ParticipantJob> failed = missing.Next();
    ASSERT_TRUE(failed && failed->failure);
    // One missing file fails the whole participant, and path tells which of the three it was.
    EXPECT_EQ(failed->path, options.files.back());
}

}  // namespace
}  // namespace quillon::cli
