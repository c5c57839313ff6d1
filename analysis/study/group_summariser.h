#pragma once
// A group of participants summarised as they come.

#include <cstddef>
#include <string>
#include <vector>

#include "analysis/study/group_summary.h"
#include "analysis/study/sample_spread.h"

namespace quillon {

// A group summarised one participant at a time: what it holds is running
// sums per quantity, the names of the participants compared without an
// estimate, and those not compared with why; never a participant's
// comparison, so a group of a million fitted participants takes the memory
// of one.
class GroupSummariser {
public:
    // The conditions are the first comparison's; a later comparison of other
    // conditions raises StudyError naming it and the first, and is not added.
    void Add(const SummaryParticipant& participant);

    // The summary of the participants added, taken out of the summariser
    // rather than copied (the names of a large group are many). Without any
    // comparison only `failed` is filled.
    GroupSummary Summary() &&;

private:
    // Where a line of the summary takes its values from: its model and
    // quantity, the conditions (from and to the same for a quantity of one
    // condition), and the running sums.
    struct Entry {
        BinormalVariant variant;
        JointModelName model;
        SummaryQuantity quantity;
        std::size_t from;
        std::size_t to;
        RunningSpread spread;
    };
    void Begin(const SummaryParticipant& first);

    GroupSummary summary_;  // its spreads and counts filled in by Summary()
    std::string firstName_;
    std::vector<Entry> quantities_;  // beside summary_.quantities
    std::vector<Entry> pairs_;       // beside summary_.pairs
};

}  // namespace quillon
