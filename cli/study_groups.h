#pragma once
// The participants of a --compare run, one at a time. With --by each
// participant's tables of long-format data, one per value of the compare
// column, read as the fits make room; without it the count files, the
// conditions of one participant.
//
// Long-format input is read in one pass, so a pipe works as a file does and
// memory holds one participant: its tables must stand together (a
// participant is complete when another one's table comes), and the first
// participant with two or more conditions sets the conditions every other
// must have, in its order (unless any conditions will do, as for one
// hierarchical model of the study). A participant that breaks a rule is
// handed out with its fault and the others go on.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "analysis/study/study_comparison.h"
#include "api/study_conditions.h"
#include "cli/cli_options.h"
#include "cli/file_failure.h"
#include "cli/file_fit.h"
#include "cli/table_jobs.h"

namespace quillon::cli {

// Most conditions of one participant. Designs within participants rarely
// have more than a dozen; the limit keeps a hostile file's participant (a
// new condition on every line) to a few hundred kilobytes and its joint fits
// to seconds, where the tables' own limit keeps each table small.
inline constexpr std::size_t kMostConditions = 100;

// Most bytes of text (condition names and count cells) one participant may
// hold. A hundred conditions of 19 rows of ordinary counts take some 50 kB;
// a record may be 1 MiB long, and without this a participant of long cells
// would hold a hundred times that, and every participant waiting for a job
// as much again.
inline constexpr std::size_t kMostParticipantBytes = std::size_t{1} << 20;

struct ParticipantJob {
    std::string path;               // the long-format file, or the count file at fault
    std::vector<GroupValue> group;  // the --by columns' values; empty without --by
    int firstLine = 0;              // the input line of its first row (long-format data)
    int lastLine = 0;               // and of its last
    std::vector<std::string> conditions;
    std::vector<StudyTable> tables;      // the conditions' tables, in the same order; empty with a failure
    // Beside tables, long-format data only: the input line of each row, and
    // the input columns of the counts.
    std::vector<std::vector<int>> tableLines;
    std::array<int, kCountColumns> countColumns{};
    std::optional<FileFailure> failure;  // why the participant cannot be compared
};

class ParticipantJobs {
public:
    enum class Conditions { kSameForAll, kAny };
    explicit ParticipantJobs(const CliOptions& options, Conditions conditions = Conditions::kSameForAll);

    // The next participant, or nothing after the last.
    std::optional<ParticipantJob> Next();

private:
    std::optional<ParticipantJob> NextOfLongFormat();
    ParticipantJob OfCountFiles() const;
    // Adds a table to the participant being gathered.
    void Gather(ParticipantJob& participant, TableJob& job);
    // The participant's checks that need all its tables: it stands together
    // and has the reference conditions.
    ParticipantJob Finish(ParticipantJob participant);
    void CheckConditions(ParticipantJob& participant);

    const CliOptions& options_;
    CliOptions tableOptions_;  // --by with the compare column last: a table per condition
    TableJobs tables_;
    std::optional<TableJob> ahead_;  // the first table of the next participant
    std::size_t heldBytes_ = 0;      // text of the participant being gathered
    bool countFilesGiven_ = false;
    Conditions rule_;
    api::StudyConditions conditions_;  // the conditions every participant must have
    // The participants handed out from the file being read, by their
    // values: the lines of their rows.
    std::string finishedPath_;
    std::unordered_map<std::string, std::pair<int, int>> finished_;
};

// A participant's name for the user: the --by columns' values joined by
// ", " ("" for the count files' one).
std::string ParticipantName(const std::vector<GroupValue>& group);

}  // namespace quillon::cli
