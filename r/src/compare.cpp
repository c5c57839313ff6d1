// qcompare()'s way into the core: each participant's conditions (R has
// gathered them, in the order met) held to the study's conditions
// (api::StudyConditions), compared by api::CompareParticipants up to `jobs`
// at a time, and the group summarised
// by SummariseGroup; every part as a data frame, laid out as the lines of
// quillon-fit --compare --csv of its kind, the participant an index.

#include <cpp11.hpp>
#include <cpp11/declarations.hpp>

#include <string>
#include <vector>

#include "analysis/study/group_summary.h"
#include "api/participant_fit.h"
#include "api/study_conditions.h"
#include "frame_builder.h"
#include "kept_messages.h"
#include "participant_tables.h"
#include "r_values.h"
#include "settings.h"
#include "toolkit/joined_text.h"

namespace quillon::r {
namespace {

using namespace cpp11::literals;

// A difference's interval end: NA without an interval, an infinity for an open end.
double End(const std::optional<ProfileInterval>& interval, bool upper) {
    // NA is kept for "no interval", so R code can tell it from an end that was searched for and is
    // open, which comes out as an infinity.
    if (!interval) return NA_REAL;
    const std::optional<Real>& end = upper ? interval->upper : interval->lower;
    return end ? ToDouble(*end) : (upper ? R_PosInf : R_NegInf);
}

// Collects the rows of all participants in six frames. A row is a chain of cells closed by EndRow,
// and every chain for one frame names the same columns in the same order. Add handles a finished
// comparison and AddFailure a failed one.
struct ComparisonFrames {
    FrameBuilder accounts, models, estimates, differences, tests, failures;

    void Add(int participant, const StudyComparison& c) {
        for (const VarianceComparison* v : {&c.equal, &c.unequal}) {
            // The loop runs over addresses of the two members, so comparing the pointer tells
            // which variant this is.
            const char* variance = v == &c.equal ? "equal" : "unequal";
            for (std::size_t k = 0; k < v->kinds.size(); ++k) {
                // kinds[k] belongs to conditions[k]; the index is not checked, so kinds must not
                // be longer than conditions.
                accounts.Integer("participant", participant).Text("model", variance)
                    .Text("condition", c.conditions[k]).Text("account", MaximumKindKey(v->kinds[k])).EndRow();
            }
            // A missing common-sigma fit becomes a null pointer and is skipped below, leaving two
            // rows in models instead of three.
            for (const JointModelFit* fit : {&v->separate, v->commonSigma ? &*v->commonSigma : nullptr, &v->common}) {
                if (fit) AddModel(participant, variance, c, *fit);
            }
            for (const ConditionDifference& d : v->differences) {
                // The difference holds its condition as an index into the study's conditions, and
                // "from" is the first of them.
                differences.Integer("participant", participant).Text("model", variance)
                    .Text("quantity", DifferenceKey(d.quantity)).Text("condition", c.conditions[d.condition])
                    .Text("from", c.conditions.front()).Number("value", ToDouble(d.value))
                    .Number("lower", End(d.interval, false)).Number("upper", End(d.interval, true)).EndRow();
            }
        }
        for (const NestedModelTest& t : c.tests) {
            tests.Integer("participant", participant).Text("model", VarianceKey(t.variant))
                .Text("from", JointModelKey(t.from)).Text("to", JointModelKey(t.to)).Number("statistic", t.statistic)
                .Integer("df", t.df).Number("p", t.p).Text("note", t.note).EndRow();
        }
    }

    void AddModel(int participant, const char* variance, const StudyComparison& c, const JointModelFit& fit) {
        // One row per fit. The notes share a single cell, separated by spaces.
        models.Integer("participant", participant).Text("model", variance).Text("fit", JointModelKey(fit.name))
            .Number("neg_log_lik", fit.negLogLik).Integer("parameters", fit.parameters).Integer("df", fit.df)
            .Number("aic", fit.aic).Number("bic", fit.bic).Number("g2", fit.g2)
            .Logical("sigma_at_floor", fit.sigmaAtFloor).Text("note", JoinedText(fit.notes, " ")).EndRow();
        for (std::size_t k = 0; k < fit.estimates.size(); ++k) {
            // Estimates are in the order of the conditions, so k picks both the figures and the
            // name.
            const ConditionEstimates& e = fit.estimates[k];
            estimates.Integer("participant", participant).Text("model", variance).Text("fit", JointModelKey(fit.name))
                .Text("condition", c.conditions[k]).Number("mu_s", ToDouble(e.muS))
                .Number("sigma_s", ToDouble(e.sigmaS)).Number("d_a", ToDouble(e.dA)).Number("az", ToDouble(e.az))
                .EndRow();
        }
    }

    void AddFailure(int participant, const api::Failure& failure) {
        failures.Integer("participant", participant).Text("kind", api::FailureKindName(failure.kind))
            .Text("message", failure.message).EndRow();
    }
};

// Leaves the row open: callers put their key columns before it, then add the remaining cells and
// EndRow. With n = 0 there is no mean to show and the cell is NA.
void AddSpread(FrameBuilder& frame, const Spread& s) {
    frame.Integer("n", s.n).Number("mean", s.n > 0 ? ToDouble(s.mean) : NA_REAL).Number("sd", s.sd)
        .Number("se", s.se).Number("lower", s.lower).Number("upper", s.upper);
}

// Returns a named list with the study's conditions and four frames. Names in one cell are
// separated by "; ".
SEXP SummaryList(const GroupSummary& summary) {
    FrameBuilder quantities, pairs, rejections, failed;
    for (const QuantitySummary& q : summary.quantities) {
        quantities.Text("model", VarianceKey(q.variant)).Text("fit", JointModelKey(q.model))
            .Text("condition", q.condition).Text("quantity", SummaryKey(q.quantity));
        AddSpread(quantities, q.spread);
        quantities.Text("missing", JoinedText(q.missing, "; ")).EndRow();
    }
    for (const PairedSummary& p : summary.pairs) {
        pairs.Text("model", VarianceKey(p.variant)).Text("fit", JointModelKey(p.model))
            .Text("quantity", SummaryKey(p.quantity)).Text("from", p.from).Text("to", p.to);
        AddSpread(pairs, p.difference);
        pairs.Number("p", p.p).Text("missing", JoinedText(p.missing, "; ")).EndRow();
    }
    for (const RejectionSummary& r : summary.rejections) {
        rejections.Text("model", VarianceKey(r.variant)).Text("from", JointModelKey(r.from))
            .Text("to", JointModelKey(r.to)).Integer("rejected", r.rejected).Integer("tested", r.tested)
            .Text("untested", JoinedText(r.untested, "; ")).EndRow();
    }
    for (const FailedParticipant& f : summary.failed) {
        failed.Text("participant", f.name).Text("error", f.failure).EndRow();
    }
    return cpp11::writable::list({"conditions"_nm = Strings(summary.conditions), "quantities"_nm = quantities.Frame(),
                                  "pairs"_nm = pairs.Frame(), "rejections"_nm = rejections.Frame(),
                                  "failed"_nm = failed.Frame()});
}

}  // namespace
}  // namespace quillon::r

using namespace quillon;

extern "C" SEXP quillon_compare(SEXP columns, SEXP conditionCounts, SEXP tableRows, SEXP conditionNames,
                                SEXP participantNames, SEXP model, SEXP way, SEXP seed, SEXP summarise, SEXP jobs) {
    // Everything that may throw stands between this macro and END_CPP11, which turn a C++
    // exception into an R error after the C++ objects have been destroyed. An exception must not
    // cross into R's C code.
    BEGIN_CPP11
    using namespace cpp11::literals;
    // The return value is dropped here; the second call, in the returned list, supplies the
    // messages handed to R.
    r::TakeMessages();
    std::vector<std::vector<StudyTable>> participants =
        r::ParticipantsOf(columns, conditionCounts, tableRows, conditionNames);
    const cpp11::strings names(participantNames);
    const CompareSettings settings =
        api::CompareSettingsFor(r::ModelChoiceOf(model), r::FitWayOf(way), r::SeedOf(seed));
    // Each participant's result in its place: those the study's conditions
    // refuse at once, the others as their comparisons come.
    std::vector<api::ParticipantResult> results(participants.size());
    std::vector<std::vector<StudyTable>> compared;
    // comparedPlace[i] is the place in results of compared[i]. The two vectors must grow together.
    std::vector<std::size_t> comparedPlace;
    // Carries the study's conditions from one participant to the next, so the loop must follow the
    // order of the input.
    api::StudyConditions rule;
    for (std::size_t k = 0; k < participants.size(); ++k) {
        std::vector<StudyTable>& tables = participants[k];
        std::vector<std::string> conditions;
        // The names are copied because the tables themselves may be moved away below.
        for (const StudyTable& table : tables) conditions.push_back(table.condition);
        if (std::optional<std::string> why = rule.Check(std::string(names[static_cast<R_xlen_t>(k)]), conditions, tables)) {
            // A refused participant gets its result now and does not enter compared.
            results[k].failure = api::Failure{api::FailureStep::Group, *why};
        } else {
            // participants[k] gives up its tables here and is not read again.
            compared.push_back(std::move(tables));
            comparedPlace.push_back(k);
        }
    }
    std::size_t done = 0;
    api::CompareParticipants(compared, settings, cpp11::as_cpp<int>(jobs), [&](api::ParticipantResult& result) {
        // Results must arrive one at a time in the order of compared, since only the count of
        // calls tells whose they are. With the second of three participants refused, comparedPlace
        // is 0, 2 and the second result goes to results[2]. The callback only stores, and the
        // frames are filled after all comparisons are done.
        results[comparedPlace[done++]] = std::move(result);
    });
    r::ComparisonFrames frames;
    std::vector<SummaryParticipant> summarised;
    for (std::size_t k = 0; k < results.size(); ++k) {
        // R counts from 1, so results[0] is participant 1.
        const int participant = static_cast<int>(k) + 1;
        api::ParticipantResult& result = results[k];
        if (result.comparison) frames.Add(participant, *result.comparison);
        if (result.failure) frames.AddFailure(participant, *result.failure);
        // The comparison is moved out, so the frames must have read it before this line. The
        // failure stays in place, and its message is copied for the summary.
        summarised.push_back({std::string(names[static_cast<R_xlen_t>(k)]), std::move(result.comparison),
                              result.failure ? result.failure->message : ""});
    }
    // Without a summary the list still has its "summary" element, set to NULL, so R finds the same
    // names either way.
    const bool wanted = cpp11::as_cpp<bool>(summarise);
    // The elements of a braced list are evaluated from left to right, so the messages are taken
    // last, after the group has been summarised. Moving "messages" ahead of "summary" would miss
    // any that the summary adds.
    return cpp11::writable::list(
        {"accounts"_nm = frames.accounts.Frame(), "models"_nm = frames.models.Frame(),
         "estimates"_nm = frames.estimates.Frame(), "differences"_nm = frames.differences.Frame(),
         "tests"_nm = frames.tests.Frame(), "failures"_nm = frames.failures.Frame(),
         "summary"_nm = wanted ? r::SummaryList(SummariseGroup(summarised)) : R_NilValue,
         "messages"_nm = r::Strings(r::TakeMessages())});
    END_CPP11
}
