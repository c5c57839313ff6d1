/*
 * Redraws an ended run from its stored results, without fitting again. DrawRunPicture starts from
 * the table, adds the fits that have both an outcome and a report, equal variance first, and then
 * writes the run's notes and its error line. The helpers turn a fit's account and an error into
 * short lines in the style's language.
 */
#include "analysis/run/run_picture.h"

#include <algorithm>
#include <tuple>

#include "analysis/plot/account_lines.h"
#include "analysis/plot/roc_picture.h"
#include "analysis/plot/variant_color.h"
#include "analysis/run/too_many_rows_error.h"
#include "analysis/statistics/run_statistics.h"
#include "model/fitted_line.h"

namespace quillon {

std::vector<std::string> AccountLines(BinormalVariant variant, const FitOutcome& fit, PatternWriter language) {
    std::vector<std::string> lines;
    // The note is written in the language before it is shortened, so the shortening works on the
    // text the user reads; the model's name is put round it last.
    for (const Sentence& sentence : FitNotes(fit.polish)) {
        lines.push_back(Written(ModelSentence(variant, Words(ShortSentence(Written(sentence, language)))), language));
    }
    return lines;
}

std::string RunErrorLine(const RunError& error, PatternWriter language) {
    std::string line = Written(error.told, language);
    // A message may hold several lines; here it has to stay a single one.
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

PlotStyle RunPictureStyle(const PlotStyle& style, int rows) {
    PlotStyle picture = style;
    if (rows > kMostRowsFitted) picture.showCriteria = false;
    return picture;
}

void DrawRunPicture(Canvas& canvas, const PlotStyle& style, int width, int height, const RunResult& run,
                    std::string_view heading) {
    if (!run.drawingStarted) return;
    // A copy, because SetLineIntercepts writes into it and `run` is const. The second fit
    // overwrites the intercepts of the first, so AddFit has to follow its own fit's call.
    FitData data = run.data;
    RocPicture picture(canvas, RunPictureStyle(style, data.NData), width, height, data, run.corrected, heading);
    // The try encloses the whole loop: a failure on the equal-variance fit leaves out the unequal
    // one too, but the notes and the error line are still added.
    try {
        for (const auto& [variant, fit, report] : {std::tuple{BinormalVariant::Equal, &run.equal, &run.equalReport},
                                                   std::tuple{BinormalVariant::Unequal, &run.unequal,
                                                              &run.unequalReport}}) {
            if (!*fit || !*report) continue;
            SetLineIntercepts(data, (*fit)->muS, (*fit)->sigmaS);
            picture.AddFit(data, variant, **report);
            picture.AddLines(AccountLines(variant, **fit, style.language), FitColor(variant));
        }
    } catch (const QuillonError&) {
        // The run met the same failure drawing this fit and stopped there;
        // its error says so below.
    }
    // After the fits, so that no fitted line runs through them.
    std::vector<std::string> notes;
    for (const Sentence& note : run.notes) notes.push_back(Written(note, style.language));
    picture.AddLines(notes, kBlack);
    if (run.error) picture.AddLines({RunErrorLine(*run.error, style.language)}, kBlack);
}

}  // namespace quillon
