/*
 * Turns the outcome for one count file into a single JSON object. JsonLine fixes the order of the
 * top-level keys and hands the nested parts to the Write functions, which all append to the same
 * JsonText. The order of calls is therefore the order of the output, and each Key must be followed
 * by exactly one value. Parts that did not come about are mostly written as null, so a reader
 * finds the same keys; the group and the rating keys are left out when they do not apply.
 */
#include "cli/json_output.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/json_text.h"

namespace quillon::cli {
namespace {

// A fit of either analysis: FitOutcome or RatingModelFit.
template <class Fit>
void WriteFit(JsonText& json, const Fit& fit) {
    json.Object([&] {
        json.Member("mu_s", fit.muS);
        json.Member("sigma_s", fit.sigmaS);
        json.Key("lambda");
        // lambda is written from element 0, unlike the per-row arrays in JsonLine, which start at
        // 1.
        json.Array(fit.lambda, 0, fit.lambda.size());
        json.Member("neg_log_lik", fit.negLogLik);
        json.Member("evaluations", fit.evaluations);
        json.Member("polished", fit.polished());
    });
}

// The derived indices of the ROC by their keys.
std::array<std::pair<const char*, const Estimate*>, 4> DerivedIndices(const ModelStatistics& s) {
    // The pointers lead into s, so the result must not outlive it. Keeping the keys in one place
    // gives the values and their errors the same names and order.
    return {{{"a", &s.a}, {"b", &s.b}, {"d_a", &s.dA}, {"az", &s.az}}};
}

void WriteInterval(JsonText& json, const std::optional<Interval>& interval) {
    // The two ends go out as a plain array, so limits 0.5 and 1.5 give [0.5,1.5]; no interval at
    // all gives null.
    json.OrNull(interval, [&](const Interval& i) { json.ArrayOf(std::vector<Real>{i.lower, i.upper}, [&](Real v) {
        json.Value(v);
    }); });
}

// [lower, upper] with null for an open end; null where there is no interval.
void WriteProfileInterval(JsonText& json, const std::optional<ProfileInterval>& interval) {
    json.OrNull(interval, [&](const ProfileInterval& i) {
        // Null can appear at two levels: [0.5,null] is an interval with an open upper end, while a
        // bare null means there is no interval.
        json.ArrayOf(std::vector<std::optional<Real>>{i.lower, i.upper},
                     [&](const std::optional<Real>& end) { json.Value(end); });
    });
}

// "se", "ci95" or "profile95": one member per estimate, the criteria as an array.
template <class Write>
void WriteErrors(JsonText& json, const ModelStatistics& s, Write write) {
    // The callback must write exactly one value per call, whatever the estimate lacks, or the keys
    // and commas around it no longer form valid JSON.
    json.Object([&] {
        json.Key("mu_s");
        write(s.muS);
        json.Key("sigma_s");
        write(s.sigmaS);
        json.Key("lambda");
        json.ArrayOf(s.lambda, write);
        for (const auto& [key, estimate] : DerivedIndices(s)) {
            json.Key(key);
            write(*estimate);
        }
    });
}

void WriteModelStatistics(JsonText& json, const ModelStatistics& s) {
    json.Object([&] {
        json.Member("neg_log_lik", s.negLogLik);
        json.Member("g2", s.g2);
        json.Member("df", s.df);
        json.Member("p_g2", s.pG2);
        json.Member("chi2", s.chi2);
        json.Member("p_chi2", s.pChi2);
        json.Member("aic", s.aic);
        for (const auto& [key, estimate] : DerivedIndices(s)) {
            json.Key(key);
            json.Value(estimate->value);
        }
        json.Key("se");
        // The three blocks differ only in the callback, which picks the standard error, the Wald
        // interval or the profile interval from the same estimates.
        WriteErrors(json, s, [&](const Estimate& e) { json.Value(e.se); });
        json.Key("ci95");
        WriteErrors(json, s, [&](const Estimate& e) { WriteInterval(json, e.ci95); });
        json.Key("profile95");
        WriteErrors(json, s, [&](const Estimate& e) { WriteProfileInterval(json, e.profile95); });
    });
}

void WriteStatistics(JsonText& json, const RunStatistics& statistics) {
    json.Object([&] {
        json.Key("equal");
        WriteModelStatistics(json, statistics.equal.statistics);
        json.Key("unequal");
        WriteModelStatistics(json, statistics.unequal.statistics);
        json.Key("lr_test");
        json.OrNull(statistics.lrTest, [&](const LikelihoodRatioTest& test) {
            json.Object([&] {
                json.Member("g2", test.g2);
                json.Member("df", test.df);
                json.Member("p", test.p);
            });
        });
        json.Key("warnings");
        json.ArrayOf(English(statistics.warnings), [&](const std::string& warning) { json.String(warning); });
    });
}

void WriteRating(JsonText& json, const RatingAnalysis& rating) {
    json.Object([&] {
        json.Key("equal");
        WriteFit(json, rating.equal);
        json.Key("unequal");
        WriteFit(json, rating.unequal);
        json.Key("statistics");
        WriteStatistics(json, rating.statistics);
    });
}

}  // namespace

void WriteGroupJson(JsonText& json, const std::vector<GroupValue>& group) {
    json.Object([&] {
        for (const GroupValue& value : group) {
            // The column name itself becomes the key, so the keys of this object vary with the
            // user's choice of columns.
            json.Key(value.column);
            json.String(value.value);
        }
    });
}

void WriteFailureJson(JsonText& json, const FileFailure& failure) {
    json.Object([&] {
        json.Key("kind");
        json.String(FailureKindName(failure.kind));
        json.Key("message");
        json.String(failure.message);
        json.Key("row");
        // Place rather than Value, because 0 stands for an unknown position and has to come out as
        // null.
        json.Place(failure.line);
        json.Key("column");
        json.Place(failure.column);
    });
}

std::string JsonLine(const FileFit& fit, ModelChoice model) {
    JsonText json;
    // Deviates exist only for a table that was read and found valid.
    const std::optional<RunResult>& run = fit.run;
    // A plain pointer serves as the optional here: OrNull only tests its argument and dereferences
    // it. It is null both when there is no run and when drawing never started.
    const RunResult* drawn = run && run->drawingStarted ? &*run : nullptr;
    const auto rows = [&](const auto& values) {
        // The row arrays are used from index 1, so element 0 is skipped and the end is NData + 1:
        // with NData = 5, elements 1 to 5 are written.
        json.OrNull(drawn, [&](const RunResult& r) { json.Array(values(r), 1, r.data.NData + 1); });
    };
    json.Object([&] {
        if (!fit.group.empty()) {
            json.Key("group");
            WriteGroupJson(json, fit.group);
        }
        json.Key("file");
        json.String(fit.path);
        json.Key("rows");
        json.OrNull(run, [&](const RunResult& r) { json.Value(r.data.NData); });
        json.Key("zf");
        // The trailing return type keeps this a reference to the array inside the run; a plain
        // lambda would return a copy.
        rows([](const RunResult& r) -> const auto& { return r.data.Zf; });
        json.Key("zh");
        rows([](const RunResult& r) -> const auto& { return r.data.Zh; });
        json.Key("corrected");
        rows([](const RunResult& r) -> const auto& { return r.corrected; });
        json.Key("equal");
        // A file without a run and a run without this fit both end up as null.
        json.OrNull(run ? run->equal : std::nullopt, [&](const FitOutcome& f) { WriteFit(json, f); });
        json.Key("unequal");
        json.OrNull(run ? run->unequal : std::nullopt, [&](const FitOutcome& f) { WriteFit(json, f); });
        json.Key("statistics");
        json.OrNull(run ? run->statistics : std::nullopt, [&](const RunStatistics& s) { WriteStatistics(json, s); });
        // For other models both rating keys are missing, not null.
        if (IncludesRating(model)) {
            json.Key("rating");
            // The rating part may be absent, or present without an analysis; either way "rating"
            // is null, and "not_rating_data" tells the two cases apart.
            const RatingAnalysis* rating = fit.rating && fit.rating->analysis ? &*fit.rating->analysis : nullptr;
            json.OrNull(rating, [&](const RatingAnalysis& r) { WriteRating(json, r); });
            // Why a table read and found valid was not analysed as rating data.
            json.Key("not_rating_data");
            const bool refused = fit.rating && !fit.rating->analysis;
            // Relies on notRatingReason being set whenever a rating part has no analysis, since it
            // is dereferenced without a test.
            json.OrNull(refused ? &*fit.rating->notRatingReason : nullptr,
                        [&](const Sentence& reason) { json.String(English(reason)); });
        }
        json.Key("error");
        // Only the first failure is written, even if the file has several.
        const FileFailure* first = fit.failures.empty() ? nullptr : &fit.failures.front();
        json.OrNull(first, [&](const FileFailure& f) { WriteFailureJson(json, f); });
    });
    return json.Take();
}

}  // namespace quillon::cli
