#pragma once
// One table of counts through the analysis, as every front end asks for it:
// the conditions analysis (both fits, their accounts and statistics) and,
// where asked, the rating analysis of the same counts. Nothing is drawn,
// written or printed here; a front end that shows the run's picture passes
// the surface to draw on.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/plot/plot_style.h"
#include "analysis/rating/rating_analysis.h"
#include "analysis/run/analysis_run.h"
#include "api/analyses.h"
#include "api/failure.h"
#include "minimiser/minimiser_host.h"
#include "model/count_row.h"

namespace quillon::api {

struct TableSettings {
    ModelChoice model = ModelChoice::Conditions;
    // Of every fit: Direct, the trust-region search and the polish; or
    // Minimiser, the derivative-free minimiser first (seeded below).
    FitWay way = FitWay::Direct;
    std::uint64_t equalSeed = 0;  // of both equal-variance fits (conditions and rating); see FitSeed
    std::uint64_t unequalSeed = 0;
    // Concurrent: the two fits of a table on two threads, for a single
    // table; InOrder where many tables already keep the cores busy.
    FitSchedule schedule = FitSchedule::Concurrent;
    // Whether the conditions analysis assesses both models (the run's
    // statistics: standard errors, every profile interval, the tests); a
    // front end that writes none of them saves their work.
    bool statistics = true;
    // Progress of each minimiser fit; none: quiet.
    MinimiserHost* equalHost = nullptr;
    MinimiserHost* unequalHost = nullptr;
    MinimiserHost* ratingEqualHost = nullptr;
    MinimiserHost* ratingUnequalHost = nullptr;
};

// The settings' seeds from one base, as quillon-fit's --seed gives them;
// none: the clock.
void SeedFits(TableSettings& settings, const std::optional<std::uint64_t>& base);

// Where a front end wants the run drawn; by default nothing is.
struct RunDrawing {
    PlotStyle style = kScreenStyle;
    SurfaceProvider surface;
};

struct TableFit {
    // The conditions analysis; empty when the table could not be read. Of
    // it a front end reads:
    //   data.NData, data.Zf[1..N], data.Zh[1..N]   rows and their deviates
    //   corrected[1..N]      the point used the 1/(2n) correction
    //   equal, unequal       each fit that ran (FitOutcome): muS, sigmaS,
    //                        lambda (±inf for a criterion the zero cells send
    //                        off), negLogLik, evaluations, polished(), kind
    //                        (the account's class, MaximumKindKey)
    //   statistics           both models assessed (ModelStatistics: G², χ²,
    //                        AIC, each estimate's se, Wald and profile
    //                        intervals, a, b, d_a, Az) and the
    //                        likelihood-ratio test; only when both fits ran
    //   warnings             the accounts' sentences, led by the model's name
    //                        (one fit's own: FitNotes(fit.polish))
    //   drawingStarted       the table was valid
    std::optional<RunResult> run;
    // The rating analysis, when it was asked for and the table was read and
    // found valid; its analysis is empty for a table that is not rating data
    // (notRatingReason says why).
    std::optional<RatingOutcome> rating;
    // Every failure, in the order met: the conditions run's, the rating
    // analysis's (led by "Rating analysis: "), then any the front end adds.
    // Empty when every fit ran.
    std::vector<Failure> failures;
};

// Both analyses of `table` as `settings` ask.
TableFit FitTable(const CountTable& table, const TableSettings& settings, const RunDrawing& drawing = {});

// A table of `rows` rows, more than any fit takes, refused (at its input
// line `line` of the first row past the limit, 0 for a count file).
Failure TooManyRowsFailure(std::size_t rows, int line = 0);

// Reads the count file at `path`; on a failure records it (with the line,
// and the column of a short line) in `failures` and returns nothing. A file
// of more rows than a fit takes is counted to its end, not held.
std::optional<CountTable> ReadCountTable(const std::string& path, std::vector<Failure>& failures);

// The count file at `path` read and fitted; a file that cannot be read has
// no run and its failure.
TableFit FitCountFile(const std::string& path, const TableSettings& settings);

// The sentences for the user that are no failure: what each fit's account
// says (conditions, then rating, each led by its analysis), the rating
// categories merged, and why the table is not rating data.
std::vector<std::string> Sentences(const TableFit& fit);

}  // namespace quillon::api
