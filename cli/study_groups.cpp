/*
 * Gathers the tables of a run into participants and hands them out one per call. Long-format
 * tables come in input order and are collected until one of another participant, or a read
 * failure, arrives; that one is kept in ahead_ for the next call. Gather applies the limits that
 * show table by table, Finish those that need the whole participant. A fault is stored in the
 * participant, whose remaining tables are then read past, so the next participant still starts at
 * its own first row.
 */
#include "cli/study_groups.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "toolkit/quoted_text.h"


namespace quillon::cli {
namespace {

// The long-format reader with the compare column as the last grouping
// column: each of its tables is one condition of one participant.
CliOptions TableOptionsOf(const CliOptions& options) {
    CliOptions tableOptions = options;
    tableOptions.groupBy.push_back(options.compareColumn);
    return tableOptions;
}

// The participant's values: the table's grouping values but the condition.
std::vector<GroupValue> GroupOf(const std::vector<std::string>& columns, const LongFormatTable& table) {
    std::vector<GroupValue> group;
    // The bound is the number of --by columns, so the table's last value, the condition, is left
    // out.
    for (std::size_t k = 0; k < columns.size(); ++k) group.push_back({columns[k], table.groupValues[k]});
    return group;
}

// Needs a job that has a table, so the caller tests for a failure first. The condition is not
// compared, as group does not hold it.
bool SameParticipant(const ParticipantJob& participant, const TableJob& job) {
    if (participant.path != job.path) return false;
    for (std::size_t k = 0; k < participant.group.size(); ++k) {
        if (participant.group[k].value != job.table->groupValues[k]) return false;
    }
    return true;
}

// The participant's values, each led by its length: no two share it.
std::string NameOf(const ParticipantJob& participant) {
    std::vector<std::string> values;
    for (const GroupValue& value : participant.group) values.push_back(value.value);
    return TableName(values);
}

// The bytes a table's condition name and counts take.
std::size_t TextBytes(const LongFormatTable& table) {
    std::size_t bytes = table.groupValues.back().size();
    for (const CountRow& row : table.rows) {
        for (const std::string& cell : row) bytes += cell.size();
    }
    return bytes;
}

// Drops the tables and their lines together, which frees their text while the rest of the
// participant is read past. The path, group and conditions stay, so the failure can still be
// named.
void Fail(ParticipantJob& participant, const std::string& message, int line) {
    participant.failure = FileFailure{FileStep::Group, message, line};
    participant.tables.clear();
    participant.tableLines.clear();
}

}  // namespace

// tables_ keeps a reference to tableOptions_, which must therefore be declared before it. The
// caller's options are held by reference too and must outlive this object.
ParticipantJobs::ParticipantJobs(const CliOptions& options, Conditions conditions)
    : options_(options), tableOptions_(TableOptionsOf(options)), tables_(tableOptions_), rule_(conditions) {}

std::optional<ParticipantJob> ParticipantJobs::Next() {
    if (!options_.groupBy.empty()) return NextOfLongFormat();
    if (countFilesGiven_) return std::nullopt;
    countFilesGiven_ = true;
    return OfCountFiles();
}

ParticipantJob ParticipantJobs::OfCountFiles() const {
    ParticipantJob participant;
    participant.path = options_.files.front();
    // Without a compare column the file paths serve as the condition names.
    participant.conditions = options_.files;
    for (const std::string& path : options_.files) {
        std::vector<FileFailure> failures;
        std::optional<CountTable> table = ReadCountTable(path, failures);
        if (!table) {
            // The path moves from the first file to the one at fault, and the tables read before
            // it are dropped.
            participant.path = path;
            participant.failure = failures.front();
            participant.tables.clear();
            return participant;
        }
        participant.tables.push_back({path, std::move(*table)});
    }
    return participant;
}

std::optional<ParticipantJob> ParticipantJobs::NextOfLongFormat() {
    std::optional<ParticipantJob> participant;
    for (;;) {
        // Taking the table out of ahead_ empties it, so that it is not gathered twice.
        std::optional<TableJob> job = std::exchange(ahead_, std::nullopt);
        if (!job) job = tables_.Next();
        if (!job) break;
        // With the tables p1/A, p1/B, p2/A, the third ends p1 and waits in ahead_; the next call
        // begins with it. A failed job waits in the same way, so the participant before it is
        // handed out first.
        if (participant && (job->failure || !SameParticipant(*participant, *job))) {
            ahead_ = std::move(job);
            break;
        }
        if (job->failure) {
            // The file cannot be read on from here.
            ParticipantJob failed;
            failed.path = job->path;
            failed.failure = job->failure;
            return failed;
        }
        if (!participant) {
            participant.emplace();
            participant->path = job->path;
            participant->group = GroupOf(options_.groupBy, *job->table);
            participant->firstLine = job->table->firstLine;
            heldBytes_ = 0;
        }
        Gather(*participant, *job);
    }
    if (!participant) return std::nullopt;
    return Finish(std::move(*participant));
}

void ParticipantJobs::Gather(ParticipantJob& participant, TableJob& job) {
    LongFormatTable& table = *job.table;
    participant.lastLine = table.lastLine;
    // lastLine is set before this return, so the span that Finish records also covers the tables
    // that are not held.
    if (participant.failure) return;  // the rest of its tables are read past, not held
    const std::string& condition = table.groupValues.back();
    // Tested before the condition is added: 100 are accepted and the table of the 101st fails the
    // participant.
    if (participant.conditions.size() == kMostConditions) {
        Fail(participant, "this participant has more than " + std::to_string(kMostConditions) + " conditions",
             table.firstLine);
        return;
    }
    // The table is counted before the test, so the one that crosses the limit is refused too. The
    // sum starts again from 0 with each new participant.
    heldBytes_ += TextBytes(table);
    if (heldBytes_ > kMostParticipantBytes) {
        Fail(participant,
             "the tables of this participant hold more than " + std::to_string(kMostParticipantBytes >> 20) +
                 " MiB of text",
             table.firstLine);
        return;
    }
    if (const std::optional<LongFormatTable::RowsApart>& apart = table.apart) {
        // Nothing of the participant has been written yet.
        Fail(participant,
             "the rows of the condition " + QuotedText(condition) + " do not stand together: they were on lines " +
                 std::to_string(apart->earlierFirst) + "-" + std::to_string(apart->earlierLast) +
                 " and come again after another condition's; sort the rows by the --by columns, then the condition",
             table.firstLine);
        return;
    }
    // Added before the table is checked, so a refused table's condition is still listed.
    participant.conditions.push_back(condition);
    if (std::optional<FileFailure> refused = RefusedTable(table)) {
        // Fail is not used here, as it would replace the refusal's own step and place with those
        // of a grouping fault.
        participant.failure = std::move(refused);
        participant.tables.clear();
        participant.tableLines.clear();
        return;
    }
    participant.tables.push_back({condition, std::move(table.rows)});
    participant.tableLines.push_back(std::move(table.lines));
    participant.countColumns = job.countColumns;
}

ParticipantJob ParticipantJobs::Finish(ParticipantJob participant) {
    // The participants of another file are others.
    if (participant.path != finishedPath_) {
        finished_.clear();
        finishedPath_ = participant.path;
    }
    const auto [earlier, first] =
        finished_.try_emplace(NameOf(participant), participant.firstLine, participant.lastLine);
    if (!first) {
        const auto [from, to] = earlier->second;
        Fail(participant,
             "the rows of this participant do not stand together: they were on lines " + std::to_string(from) + "-" +
                 std::to_string(to) +
                 " and come again after another participant's; what was written for it covers those lines only; "
                 "sort the rows by the --by columns",
             participant.firstLine);
        return participant;
    }
    // A participant that has failed has no tables left to check and must not set the conditions
    // for the others.
    if (!participant.failure && rule_ == Conditions::kSameForAll) CheckConditions(participant);
    return participant;
}

void ParticipantJobs::CheckConditions(ParticipantJob& participant) {
    // Check can reorder the conditions and the tables but is not given tableLines, so the old
    // order is kept to match them afterwards.
    const std::vector<std::string> met = participant.conditions;
    const std::optional<std::string> why =
        conditions_.Check(ParticipantName(participant.group), participant.conditions, participant.tables);
    if (why) {
        Fail(participant, *why, participant.firstLine);
        return;
    }
    if (participant.tableLines.size() != met.size()) return;
    // The tables' input lines in the order the tables now have.
    std::vector<std::vector<int>> lines;
    for (const StudyTable& table : participant.tables) {
        // If A, B were met and the tables now stand as B, A, k is 1 and then 0, which puts B's
        // lines first.
        const auto k = std::find(met.begin(), met.end(), table.condition) - met.begin();
        lines.push_back(std::move(participant.tableLines[static_cast<std::size_t>(k)]));
    }
    participant.tableLines = std::move(lines);
}

// For display only: the groups ("a, b", "c") and ("a", "b, c") both give "a, b, c", so finished_
// is keyed by NameOf instead.
std::string ParticipantName(const std::vector<GroupValue>& group) {
    std::string name;
    for (std::size_t k = 0; k < group.size(); ++k) name += (k > 0 ? ", " : "") + group[k].value;
    return name;
}

}  // namespace quillon::cli
