#pragma once
// A study prepared for its hierarchical fits: each participant's rows that
// the likelihood uses, the layout of one model, a start from the tables'
// own rates, and the search on it.
//
// A row with no YES (or no NO) in either group has its criterion's
// maximum at +∞ (or -∞), where the row's likelihood is 1 whatever the other
// parameters are: it is left out and counted, as it tells nothing else.

#include <string>
#include <vector>

#include "analysis/hierarchy/gauss_hermite.h"
#include "analysis/hierarchy/hierarchical_search.h"
#include "analysis/hierarchy/hierarchy_study.h"
#include "analysis/hierarchy/model_layout.h"
#include "analysis/hierarchy/participant_marginal.h"

namespace quillon {

// Where each row the likelihood uses came from.
struct RowOrigin {
    int table = 0;  // index into the participant's tables
    int row = 0;    // index into the table's rows
};

struct PreparedStudy {
    std::vector<ParticipantRows> rows;             // per participant (those with a row the likelihood uses)
    std::vector<std::vector<RowOrigin>> origins;   // the same shape as rows
    std::vector<int> participant;                  // index into the study's participants
    int leftOutRows = 0;                           // rows whose criterion runs off to ±∞
    Real trials = 0.0L;                            // every trial of every row used
};

// Raises HierarchyError where no participant has a row the likelihood can
// use, or a condition has none.
PreparedStudy PrepareStudy(const HierarchyStudy& study);

class HierarchyProblem {
public:
    // points: of the quadrature in each dimension (1: the Laplace
    // approximation). The study is referred to, not copied.
    HierarchyProblem(const PreparedStudy& study, const HierarchyModel& model, int conditions, int points, int jobs);
    HierarchyProblem(const HierarchyProblem&) = delete;
    HierarchyProblem& operator=(const HierarchyProblem&) = delete;

    const ModelLayout& layout() const { return layout_; }
    const PreparedStudy& study() const { return study_; }
    const HierarchicalSearch& search() const { return search_; }

    // A start from the rows' own rates: each criterion from its false-alarm
    // rate, β_c the mean of the rows' mu_s, sigma_s 1, and the random
    // effects' SDs away from 0 (the likelihood is even in them, so 0 is a
    // stationary point the search would never leave).
    SearchPoint Start() const;

    // The same point in another model's layout (the population parameters
    // this one has not set from its rows, as Start sets them): the start of
    // a nested model from a fitted one.
    SearchPoint Translate(const SearchPoint& from, const ModelLayout& fromLayout) const;

    // The same point of the same model in this problem's layout (another
    // reference condition, or the factor polar): a profile's start.
    SearchPoint Reexpress(const SearchPoint& from, const ModelLayout& fromLayout) const;

private:
    // The point's β and γ per condition in this layout, l11 kept, the rest 0.
    SearchPoint WithConditions(const SearchPoint& from, const ModelLayout& fromLayout) const;

    const PreparedStudy& study_;
    ModelLayout layout_;
    QuadratureRule rule_;
    HierarchicalSearch search_;
};

}  // namespace quillon
