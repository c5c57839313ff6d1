/*
 * Runs a whole study for Python: the nested lists are cast to C++ values, each participant is held
 * to the study's conditions, and those that pass are compared in parallel. Results are written to
 * column tables in the order of the input, with refused participants slotted in at their own
 * index. The interpreter's lock is released only for the middle part, so the cast comes before it
 * and the dicts are built after it. The optional group summary is computed from the same results,
 * once all of them are written.
 */
#include "study_fits.h"

#include <pybind11/stl.h>

#include <utility>
#include <vector>

#include "api/participant_fit.h"
#include "api/study_conditions.h"
#include "toolkit/joined_text.h"
#include "columns.h"
#include "count_table.h"
#include "settings.h"

namespace quillon::python {
namespace {

using ConditionCounts = std::pair<std::string, std::vector<std::string>>;
using ParticipantCounts = std::pair<std::string, std::vector<ConditionCounts>>;


// One participant's tables as the joint fits take them, or why not.
struct Gathered {
    // Still needed after the tables have been moved out, because the group summary names its
    // participants by it.
    std::string name;
    std::vector<StudyTable> tables;
    // Set when the conditions rule refuses the participant. The tables are then empty and the
    // participant is never handed to the comparison.
    std::optional<api::Failure> failure;
};

// Six tables filled row by row. Each group of Set calls below makes one row, so a column added to
// a table needs a value in every place that writes a row of it.
struct StudyFrames {
    Columns fits, estimates, account, differences, tests, failures;

    void AddModel(std::int64_t p, BinormalVariant variant, const std::vector<std::string>& conditions,
                  const JointModelFit& fit) {
        fits.Set("participant", p);
        fits.Set("model", VarianceKey(variant));
        fits.Set("fit", JointModelKey(fit.name));
        fits.Set("neg_log_lik", fit.negLogLik);
        fits.Set("parameters", fit.parameters);
        fits.Set("df", fit.df);
        fits.Set("aic", fit.aic);
        fits.Set("bic", fit.bic);
        fits.Set("g2", fit.g2);
        fits.Set("sigma_at_floor", fit.sigmaAtFloor);
        fits.Set("search_failed", fit.searchFailed);
        fits.Set("account", JointAccountKey(fit));
        std::string causes;
        // The separator goes before every cause but the first: "a" and "b" give "a, b", and no
        // causes give an empty text.
        for (const std::string& cause : fit.causes) causes += (causes.empty() ? "" : ", ") + cause;
        fits.Set("causes", causes);
        std::string notes;
        // Notes are joined by line breaks, so two notes become one cell of two lines.
        for (const std::string& note : fit.notes) notes += (notes.empty() ? "" : "\n") + note;
        fits.Set("notes", notes);
        for (std::size_t k = 0; k < fit.estimates.size(); ++k) {
            const ConditionEstimates& e = fit.estimates[k];
            estimates.Set("participant", p);
            estimates.Set("model", VarianceKey(variant));
            estimates.Set("fit", JointModelKey(fit.name));
            // An estimate without a matching condition name keeps its row and gets an empty name.
            estimates.Set("condition", k < conditions.size() ? conditions[k] : std::string());
            estimates.Set("mu_s", e.muS);
            estimates.Set("sigma_s", e.sigmaS);
            estimates.Set("d_a", e.dA);
            estimates.Set("az", e.az);
        }
    }

    void Add(std::int64_t p, const StudyComparison& c) {
        for (const BinormalVariant variant : kVariants) {
            const VarianceComparison& family = FamilyOf(c, variant);
            AddModel(p, variant, c.conditions, family.separate);
            // The common-sigma fit is optional, so a variant gives two or three rows in fits,
            // ordered separate, common sigma if present, common.
            if (family.commonSigma) AddModel(p, variant, c.conditions, *family.commonSigma);
            AddModel(p, variant, c.conditions, family.common);
            for (std::size_t k = 0; k < family.kinds.size(); ++k) {
                account.Set("participant", p);
                account.Set("model", VarianceKey(variant));
                // The kinds run parallel to the conditions. With at(), a kind without a condition
                // throws instead of reading past the end.
                account.Set("condition", c.conditions.at(k));
                account.Set("class", MaximumKindKey(family.kinds[k]));
            }
            for (const ConditionDifference& d : family.differences) {
                differences.Set("participant", p);
                differences.Set("model", VarianceKey(variant));
                differences.Set("quantity", DifferenceKey(d.quantity));
                differences.Set("condition", c.conditions.at(static_cast<std::size_t>(d.condition)));
                // Differences are labelled as taken from the study's first condition. The at()
                // above has already thrown if there are no conditions, so front() is valid here.
                differences.Set("from", c.conditions.front());
                differences.Set("value", d.value);
                // Both a missing interval and an open end arrive as an empty value.
                differences.Set("lower", d.interval ? d.interval->lower : std::nullopt);
                differences.Set("upper", d.interval ? d.interval->upper : std::nullopt);
            }
        }
        for (const NestedModelTest& test : c.tests) {
            tests.Set("participant", p);
            tests.Set("model", VarianceKey(test.variant));
            tests.Set("from", JointModelKey(test.from));
            tests.Set("to", JointModelKey(test.to));
            tests.Set("statistic", test.statistic);
            tests.Set("df", test.df);
            tests.Set("p", test.p);
            tests.Set("note", test.note);
        }
    }

    void AddFailure(std::int64_t p, const api::Failure& failure) {
        failures.Set("participant", p);
        failures.Set("kind", api::FailureKindName(failure.kind));
        failures.Set("message", failure.message);
        failures.Set("numerical", api::IsNumericalFailure(failure.kind));
    }
};

// Writes six cells into a row the caller has begun, and the caller adds the rest. The mean is a
// plain number, so n has to show whether it means anything: with n = 0 the cell is left empty.
void SetSpread(Columns& columns, const Spread& spread) {
    columns.Set("n", spread.n);
    columns.Set("mean", spread.n > 0 ? std::optional<Real>(spread.mean) : std::nullopt);
    columns.Set("sd", spread.sd);
    columns.Set("se", spread.se);
    columns.Set("lower", spread.lower);
    columns.Set("upper", spread.upper);
}

// Adds four keys to the caller's dict and leaves those already there. It creates Python objects,
// so the interpreter's lock must be held.
void AddSummary(py::dict& result, const GroupSummary& summary) {
    Columns quantities, pairs, rejections, failed;
    for (const QuantitySummary& q : summary.quantities) {
        quantities.Set("model", VarianceKey(q.variant));
        quantities.Set("fit", JointModelKey(q.model));
        quantities.Set("condition", q.condition);
        quantities.Set("quantity", SummaryKey(q.quantity));
        SetSpread(quantities, q.spread);
        quantities.Set("missing", JoinedText(q.missing, ", "));
    }
    for (const PairedSummary& pair : summary.pairs) {
        pairs.Set("model", VarianceKey(pair.variant));
        pairs.Set("fit", JointModelKey(pair.model));
        pairs.Set("quantity", SummaryKey(pair.quantity));
        pairs.Set("from", pair.from);
        pairs.Set("to", pair.to);
        SetSpread(pairs, pair.difference);
        pairs.Set("p", pair.p);
        pairs.Set("missing", JoinedText(pair.missing, ", "));
    }
    for (const RejectionSummary& r : summary.rejections) {
        rejections.Set("model", VarianceKey(r.variant));
        rejections.Set("from", JointModelKey(r.from));
        rejections.Set("to", JointModelKey(r.to));
        rejections.Set("rejected", r.rejected);
        rejections.Set("tested", r.tested);
        rejections.Set("untested", JoinedText(r.untested, ", "));
    }
    for (const FailedParticipant& p : summary.failed) {
        failed.Set("participant", p.name);
        failed.Set("error", p.failure);
    }
    result["quantities"] = quantities.ToDict();
    result["pairs"] = pairs.ToDict();
    result["rejections"] = rejections.ToDict();
    result["failed"] = failed.ToDict();
}

}  // namespace

py::dict CompareStudy(const py::list& participants, const std::string& model, const std::string& way,
                      const std::optional<std::uint64_t>& seed, int jobs, bool summary) {
    // The cast reads Python objects and so must come before the lock is released; from here on the
    // participants are C++ strings and vectors.
    const std::vector<ParticipantCounts> given = participants.cast<std::vector<ParticipantCounts>>();
    // An unknown model or way raises here, before any participant is checked.
    const CompareSettings settings = api::CompareSettingsFor(ModelChoiceOf(model), FitWayOf(way), seed);
    StudyFrames frames;
    std::vector<SummaryParticipant> summarised;
    std::optional<GroupSummary> group;
    {
        py::gil_scoped_release unlocked;
        // One rule object serves the whole study, since what an earlier participant sets decides
        // how later ones are judged. The participants must therefore be checked in input order.
        api::StudyConditions rule;
        std::vector<Gathered> gathered;
        for (const auto& [name, conditions] : given) {
            Gathered participant{name, {}, std::nullopt};
            std::vector<std::string> names;
            for (const auto& [condition, counts] : conditions) {
                names.push_back(condition);
                participant.tables.push_back({condition, TableOf(counts)});
            }
            if (std::optional<std::string> why = rule.Check(name, names, participant.tables)) {
                participant.failure = api::Failure{api::FailureStep::Group, *why};
                participant.tables.clear();
            }
            gathered.push_back(std::move(participant));
        }
        // Those that break the rule are written in their place among those compared.
        std::vector<std::vector<StudyTable>> compared;
        // comparedIndex[i] is the input index of compared[i]. With participant 1 of 0 to 3
        // refused, it holds 0, 2, 3.
        std::vector<std::size_t> comparedIndex;
        for (std::size_t k = 0; k < gathered.size(); ++k) {
            if (gathered[k].failure) continue;
            // Only the tables are moved; the name stays in gathered for the write step.
            compared.push_back(std::move(gathered[k].tables));
            comparedIndex.push_back(k);
        }
        // The first input index not yet written. Everything below it is already in the frames.
        std::size_t written = 0;
        const auto write = [&](std::size_t k, const api::ParticipantResult& result) {
            const auto p = static_cast<std::int64_t>(k);
            if (result.comparison) frames.Add(p, *result.comparison);
            if (result.failure) frames.AddFailure(p, *result.failure);
            if (summary) {
                // Every participant gets an entry, the refused ones with no comparison and their
                // failure's message, so the summary can list them as failed.
                summarised.push_back({gathered[k].name, result.comparison,
                                      result.failure ? result.failure->message : std::string()});
            }
        };
        const auto writeRefusedUpTo = [&](std::size_t end) {
            // Only refused participants can lie between written and end, because each compared one
            // moves written past itself.
            for (; written < end; ++written) write(written, {std::nullopt, gathered[written].failure});
        };
        std::size_t done = 0;
        api::CompareParticipants(compared, settings, jobs, [&](api::ParticipantResult& result) {
            // The callback gets no index, so the count of calls gives the place. This relies on
            // results arriving one at a time in the order of compared. If 1 of 0 to 3 is refused,
            // the second call finds k = 2, writes the refusal of 1, then 2, and sets written to 3.
            const std::size_t k = comparedIndex[done++];
            writeRefusedUpTo(k);
            write(k, result);
            written = k + 1;
        });
        // Refused participants after the last compared one have no later callback to write them.
        // This also covers a study in which all are refused.
        writeRefusedUpTo(gathered.size());
        if (summary) group = SummariseGroup(summarised);
    }
    py::dict result;
    result["fits"] = frames.fits.ToDict();
    result["estimates"] = frames.estimates.ToDict();
    result["account"] = frames.account.ToDict();
    result["differences"] = frames.differences.ToDict();
    result["tests"] = frames.tests.ToDict();
    result["failures"] = frames.failures.ToDict();
    if (group) AddSummary(result, *group);
    return result;
}

}  // namespace quillon::python
