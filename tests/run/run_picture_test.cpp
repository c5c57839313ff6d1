// The picture of an ended run drawn again from what it found: the same calls
// as the run drew at the same size, the short lines of each fit's account,
// and the line that says why a run stopped part way.

#include "analysis/run/run_picture.h"

#include <gtest/gtest.h>

#include "analysis/plot/account_lines.h"
#include "count_tables.h"
#include "toolkit/canvas/recording_canvas.h"

namespace quillon {
namespace {

using testing::RatingTable;
using testing::TableOf;

struct Drawn {
    RecordingCanvas runCanvas;
    RunResult result;
};

// The run drawn on its own recording at width × height.
void RunDrawn(Drawn& drawn, const CountTable& table, const PlotStyle& style, int width, int height) {
    RunSettings settings;
    settings.style = style;
    settings.equal.seed = 3;
    settings.unequal.seed = 4;
    drawn.result = RunAnalysis(table, settings, [&] { return DrawingSurface{&drawn.runCanvas, width, height}; });
}

void ExpectSameCalls(const RecordingCanvas& a, const RecordingCanvas& b) {
    ASSERT_EQ(a.Calls().size(), b.Calls().size());
    for (std::size_t i = 0; i < a.Calls().size(); ++i) {
        const CanvasCall& x = a.Calls()[i];
        const CanvasCall& y = b.Calls()[i];
        EXPECT_TRUE(x.kind == y.kind && x.x1 == y.x1 && x.y1 == y.y1 && x.x2 == y.x2 && x.y2 == y.y2 &&
                    x.text == y.text && x.state.penWidth == y.state.penWidth &&
                    x.state.fontColor == y.state.fontColor)
            << "call " << i << " " << x.text << " / " << y.text;
    }
}

TEST(RunPicture, DrawnAgainItIsThePictureTheRunDrew) {
    const struct {
        CountTable table;
        const PlotStyle* style;
    } cases[] = {{TableOf({{10, 40, 35, 15}, {25, 25, 45, 5}}), &kScreenStyle},
                 {TableOf({{20, 80, 60, 40}}), &kScreenStyle},  // one row: sentences of the account
                 {RatingTable(18), &kPageStyle},
                 {RatingTable(19), &kScreenStyle},  // stops after the equal-variance fit
                 {RatingTable(20), &kPageStyle}};   // stops after the points
    for (const auto& c : cases) {
        Drawn drawn;
        RunDrawn(drawn, c.table, *c.style, 1000, 700);
        RecordingCanvas again;
        DrawRunPicture(again, *c.style, 1000, 700, drawn.result);
        ExpectSameCalls(drawn.runCanvas, again);
    }
}

TEST(RunPicture, OneRowShowsWhyTheModelHasNoUniqueMaximumBelowTheEstimates) {
    Drawn drawn;
    // Wide enough that no line is broken.
    RunDrawn(drawn, TableOf({{20, 80, 60, 40}}), kScreenStyle, 2400, 800);
    const CanvasCall& sentence = drawn.runCanvas.TextStartingWith("Unequal variance: The model is not identifiable");
    EXPECT_EQ(sentence.state.fontColor, kBlack) << "the unequal-variance report's colour";
    EXPECT_NE(sentence.text.find("\u2026"), std::string::npos) << "a short line: the whole is under 統計";
    EXPECT_GT(sentence.y1, drawn.runCanvas.TextStartingWith("sigma_s(eq) = ").y1);
    // Every sentence the run tells the command line is on the picture, cut short.
    ASSERT_FALSE(drawn.result.warnings.empty());
    for (const std::string& warning : English(drawn.result.warnings)) {
        const std::size_t model = warning.find(": ") + 2;
        const std::string line = warning.substr(0, model) + ShortSentence(warning.substr(model));
        EXPECT_NO_THROW(drawn.runCanvas.TextStartingWith(line)) << line;
    }
}

TEST(RunPicture, ARunThatStopsSaysWhyBelowWhatItDrew) {
    Drawn drawn;
    RunDrawn(drawn, RatingTable(19), kPageStyle, 4800, 6800);
    ASSERT_TRUE(drawn.result.error);
    const CanvasCall& line = drawn.runCanvas.TextStartingWith("The unequal-variance fit takes");
    EXPECT_EQ(line.state.fontColor, kBlack);
    EXPECT_GT(line.y1, drawn.runCanvas.TextStartingWith("sigma_s(eq) = ").y1);
}

TEST(RunPicture, AnInvalidTableDrawsNothing) {
    Drawn drawn;
    RunDrawn(drawn, {{"x", "1", "2", "3"}}, kScreenStyle, 800, 600);
    RecordingCanvas again;
    DrawRunPicture(again, kScreenStyle, 800, 600, drawn.result);
    EXPECT_TRUE(again.Calls().empty());
}

}  // namespace
}  // namespace quillon
