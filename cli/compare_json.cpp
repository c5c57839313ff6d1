/*
 * Writes one participant's comparison, or the group summary, as a JSON object on a JsonText and
 * returns the finished text without a line end. CompareJsonLine and SummaryJsonLine lay out the
 * outer objects and pass the same writer down to the helpers, which append their part at the
 * current place, so the order of calls is the order of the output. A helper that writes a value
 * relies on its caller having written the key, while WriteSpread and WriteModelNames add members
 * to an object that is already open.
 */
#include "cli/compare_json.h"

#include "cli/json_output.h"
#include "cli/json_text.h"

namespace quillon::cli {
namespace {

void WriteStrings(JsonText& json, const std::vector<std::string>& texts) {
    json.ArrayOf(texts, [&](const std::string& text) { json.String(text); });
}

// An end of a difference's interval: its value, "open" where the deviance
// stays within the bound to the edge of the range, null where no interval
// was found.
void WriteProfileEnd(JsonText& json, const std::optional<ProfileInterval>& interval, const std::optional<Real>& end) {
    // With an interval from -0.4 and no upper end, "lower" is -0.4 and "upper" is "open". Without
    // an interval both callers pass no end, so the first branch writes null.
    if (end || !interval) {
        json.Value(end);
    } else {
        json.String("open");
    }
}

// Writes the figures of one joint model as an object. The estimates carry no condition name of
// their own, so they are matched to the conditions by position.
void WriteModel(JsonText& json, const std::vector<std::string>& conditions, const JointModelFit& fit) {
    json.Object([&] {
        json.Member("neg_log_lik", fit.negLogLik);
        json.Member("parameters", fit.parameters);
        json.Member("df", fit.df);
        json.Member("aic", fit.aic);
        json.Member("bic", fit.bic);
        json.Member("g2", fit.g2);
        json.Member("sigma_at_floor", fit.sigmaAtFloor);
        json.Key("account");
        json.String(JointAccountKey(fit));
        json.Key("causes");
        WriteStrings(json, fit.causes);
        json.Key("estimates");
        // The callback receives only the element, so the position is counted outside it and
        // captured by reference.
        std::size_t k = 0;
        json.ArrayOf(fit.estimates, [&](const ConditionEstimates& e) {
            json.Object([&] {
                json.Key("condition");
                // An estimate beyond the last condition is still written, with an empty name,
                // whereas the CSV lines stop at the shorter list.
                json.String(k < conditions.size() ? conditions[k] : std::string());
                json.Member("mu_s", e.muS);
                json.Member("sigma_s", e.sigmaS);
                json.Member("d_a", e.dA);
                json.Member("az", e.az);
            });
            // Advanced only after the object is complete, so that the name above is looked up with
            // this estimate's own position.
            ++k;
        });
        json.Key("notes");
        WriteStrings(json, fit.notes);
    });
}

void WriteFamily(JsonText& json, const std::vector<std::string>& conditions, const VarianceComparison& family) {
    json.Object([&] {
        json.Key(JointModelKey(JointModelName::Separate));
        WriteModel(json, conditions, family.separate);
        // Without a common-sigma model the key itself is left out, not set to null, so a reader
        // has to test for its presence.
        if (family.commonSigma) {
            json.Key(JointModelKey(JointModelName::CommonSigma));
            WriteModel(json, conditions, *family.commonSigma);
        }
        json.Key(JointModelKey(JointModelName::Common));
        WriteModel(json, conditions, family.common);
    });
}

// Joins the differences of both variances into one flat array. As the elements come from several
// lists, the brackets and commas are written by hand instead of through ArrayOf.
void WriteDifferences(JsonText& json, const StudyComparison& comparison) {
    const std::vector<std::string>& conditions = comparison.conditions;
    json.Raw("[");
    // Shared by both loops, so the separator also appears between the last difference of one
    // variance and the first of the next. With two differences in each of two variances, commas
    // precede the second, third and fourth; with none at all the result is [].
    bool first = true;
    for (const BinormalVariant variant : kVariants) {
        for (const ConditionDifference& d : FamilyOf(comparison, variant).differences) {
            if (!first) json.Raw(",");
            first = false;
            json.Object([&] {
                json.Key("model");
                json.String(VarianceKey(variant));
                json.Key("quantity");
                json.String(DifferenceKey(d.quantity));
                json.Key("condition");
                // at() throws on an index outside the conditions. The first condition is read only
                // inside the loop, so an empty list does no harm when there are no differences.
                json.String(conditions.at(static_cast<std::size_t>(d.condition)));
                json.Key("from");
                json.String(conditions.front());
                json.Member("value", d.value);
                json.Key("lower");
                // The interval is passed along with its end, because a missing end alone could
                // mean either an open end or no interval.
                WriteProfileEnd(json, d.interval, d.interval ? d.interval->lower : std::nullopt);
                json.Key("upper");
                WriteProfileEnd(json, d.interval, d.interval ? d.interval->upper : std::nullopt);
            });
        }
    }
    json.Raw("]");
}

void WriteTest(JsonText& json, const NestedModelTest& test) {
    json.Object([&] {
        json.Key("model");
        json.String(VarianceKey(test.variant));
        json.Key("from");
        json.String(JointModelKey(test.from));
        json.Key("to");
        json.String(JointModelKey(test.to));
        json.Member("statistic", test.statistic);
        json.Member("df", test.df);
        json.Member("p", test.p);
        json.Key("note");
        // An empty note becomes null, so a reader need not tell an empty string from nothing to
        // say.
        json.OrNull(test.note.empty() ? nullptr : &test.note, [&](const std::string& note) { json.String(note); });
    });
}

// The members of a spread: "n", "mean", "sd", "se", "lower", "upper".
void WriteSpread(JsonText& json, const Spread& spread) {
    json.Member("n", spread.n);
    // The mean is wrapped in an optional so that n = 0 gives null rather than a number that
    // averages nothing.
    json.Member("mean", spread.n > 0 ? std::optional<Real>(spread.mean) : std::nullopt);
    json.Member("sd", spread.sd);
    json.Member("se", spread.se);
    json.Member("lower", spread.lower);
    json.Member("upper", spread.upper);
}

// "model": the variance, and "fit": the joint model where there is one.
void WriteModelNames(JsonText& json, BinormalVariant variant, std::optional<JointModelName> fit) {
    json.Key("model");
    json.String(VarianceKey(variant));
    if (fit) {
        json.Key("fit");
        json.String(JointModelKey(*fit));
    }
}

}  // namespace

// Writes the same keys whether or not the comparison succeeded. The members drawn from the
// comparison turn null together when it is absent, and "error" is null when there is no failure.
std::string CompareJsonLine(const ParticipantComparison& participant) {
    JsonText json;
    // Points into the participant, so nothing is copied; a null pointer makes each OrNull below
    // write null.
    const StudyComparison* comparison = participant.comparison ? &*participant.comparison : nullptr;
    json.Object([&] {
        json.Key("group");
        WriteGroupJson(json, participant.group);
        json.Key("file");
        json.String(participant.path);
        json.Key("conditions");
        // Taken from the participant and not from the comparison, so the conditions can be listed
        // for a failed participant too.
        WriteStrings(json, participant.conditions);
        json.Key("compare");
        json.OrNull(comparison, [&](const StudyComparison& c) {
            json.Object([&] {
                json.Key(VarianceKey(BinormalVariant::Equal));
                WriteFamily(json, c.conditions, c.equal);
                json.Key(VarianceKey(BinormalVariant::Unequal));
                WriteFamily(json, c.conditions, c.unequal);
            });
        });
        json.Key("account");
        json.OrNull(comparison, [&](const StudyComparison& c) {
            json.Object([&] {
                for (const BinormalVariant variant : kVariants) {
                    json.Key(VarianceKey(variant));
                    // The classes stand in the order of the conditions, without names; entry k
                    // belongs to condition k.
                    json.ArrayOf(FamilyOf(c, variant).kinds,
                                 [&](MaximumKind kind) { json.String(MaximumKindKey(kind)); });
                }
            });
        });
        json.Key("differences");
        json.OrNull(comparison, [&](const StudyComparison& c) { WriteDifferences(json, c); });
        json.Key("tests");
        json.OrNull(comparison, [&](const StudyComparison& c) {
            json.ArrayOf(c.tests, [&](const NestedModelTest& test) { WriteTest(json, test); });
        });
        json.Key("error");
        json.OrNull(participant.failure, [&](const FileFailure& f) { WriteFailureJson(json, f); });
    });
    return json.Take();
}

// Everything sits under the single key "summary", which sets this object apart from the
// participants' objects in the same output, as those begin with "group".
std::string SummaryJsonLine(const GroupSummary& summary) {
    JsonText json;
    json.Object([&] {
        json.Key("summary");
        json.Object([&] {
            json.Key("conditions");
            WriteStrings(json, summary.conditions);
            json.Key("quantities");
            json.ArrayOf(summary.quantities, [&](const QuantitySummary& q) {
                json.Object([&] {
                    WriteModelNames(json, q.variant, q.model);
                    json.Key("condition");
                    json.String(q.condition);
                    json.Key("quantity");
                    json.String(SummaryKey(q.quantity));
                    WriteSpread(json, q.spread);
                    json.Key("missing");
                    WriteStrings(json, q.missing);
                });
            });
            json.Key("pairs");
            json.ArrayOf(summary.pairs, [&](const PairedSummary& pair) {
                json.Object([&] {
                    WriteModelNames(json, pair.variant, pair.model);
                    json.Key("quantity");
                    json.String(SummaryKey(pair.quantity));
                    json.Key("from");
                    json.String(pair.from);
                    json.Key("to");
                    json.String(pair.to);
                    WriteSpread(json, pair.difference);
                    json.Member("p", pair.p);
                    json.Key("missing");
                    WriteStrings(json, pair.missing);
                });
            });
            json.Key("rejections");
            json.ArrayOf(summary.rejections, [&](const RejectionSummary& r) {
                json.Object([&] {
                    // Passing no fit leaves out the "fit" key; the tested pair of models follows
                    // as "from" and "to".
                    WriteModelNames(json, r.variant, std::nullopt);
                    json.Key("from");
                    json.String(JointModelKey(r.from));
                    json.Key("to");
                    json.String(JointModelKey(r.to));
                    json.Member("rejected", r.rejected);
                    json.Member("tested", r.tested);
                    json.Key("untested");
                    WriteStrings(json, r.untested);
                });
            });
            json.Key("failed");
            json.ArrayOf(summary.failed, [&](const FailedParticipant& p) {
                json.Object([&] {
                    json.Key("participant");
                    json.String(p.name);
                    json.Key("error");
                    // A plain string here, while a participant's own "error" is laid out by
                    // WriteFailureJson.
                    json.String(p.failure);
                });
            });
        });
    });
    return json.Take();
}

}  // namespace quillon::cli
