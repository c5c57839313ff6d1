#include "analysis/plot/fitted_line_drawing.h"

#include <gtest/gtest.h>

#include "analysis/plot/plot_style.h"
#include "example_plot.h"
#include "model/fitted_line.h"
#include "tests/support/named_case.h"
#include "toolkit/canvas/recording_canvas.h"

namespace quillon {
namespace {

// The example frame: Z(f) -1..1, Z(h) -1..2, 240 pixels per unit, origin at
// (600, 520).
struct LineCase : test::NamedCase {
    Real mu;
    Real sigma;
    int x1, y1, x2, y2;
};

class FittedLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(FittedLineTest, RunsAcrossTheFrameClippedAtBottomStartAndTopEnd) {
    const LineCase& c = GetParam();
    RecordingCanvas canvas;
    PlotFrame frame = PlotFrame::ForSurface(testing::kExampleWidth, testing::kExampleHeight,
                                            kScreenStyle.fillFactor);
    FitData data = testing::ExampleData();
    frame.EncloseDeviates(data);
    SetLineIntercepts(data, c.mu, c.sigma);
    DrawFittedLine(canvas, kScreenStyle, frame, data, BinormalVariant::Unequal);
    const std::vector<CanvasCall> lines = canvas.CallsOf(CanvasCallKind::LineTo);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].x1, c.x1);
    EXPECT_EQ(lines[0].y1, c.y1);
    EXPECT_EQ(lines[0].x2, c.x2);
    EXPECT_EQ(lines[0].y2, c.y2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FittedLineTest,
    ::testing::Values(
        // z_h = z_f + 0.5: inside at both edges.
        LineCase{"Unclipped", 0.5L, 1.0L, 360, 640, 840, 160},
        // z_h = z_f + 1.1 leaves through the top at z_f = 0.9.
        LineCase{"EndAtTop", 1.1L, 1.0L, 360, 496, 816, 40},
        // z_h = 2 z_f - 1 enters through the bottom at z_f = 0.
        LineCase{"StartAtBottom", -0.5L, 0.5L, 600, 760, 840, 280},
        // z_h = 4 z_f + 2: from the bottom at z_f = -0.75 to the top at z_f = 0.
        LineCase{"BothEnds", 0.5L, 0.25L, 420, 760, 600, 40},
        // z_h = z_f - 3 lies below the frame but for its right end: its start is
        // moved up the line to z_f = 2, beyond the right edge; nothing else is clipped.
        LineCase{"BelowFrame", -3.0L, 1.0L, 1080, 760, 840, 1000},
        // Chance level, mu_s = 0: z_h = z_f / sigma_s through the origin.
        LineCase{"ChanceLevel", 0.0L, 1.0L, 360, 760, 840, 280},
        LineCase{"ChanceHalfSlope", 0.0L, 2.0L, 360, 640, 840, 400}),
    test::CaseName{});

TEST(FittedLine, PenOfEachFitAndStyle) {
    struct PenCase {
        const PlotStyle* style;
        BinormalVariant variant;
        int width;
        Color color;
    };
    const PenCase cases[] = {
        {&kScreenStyle, BinormalVariant::Equal, 1, kRed},
        {&kScreenStyle, BinormalVariant::Unequal, 2, kBlack},
        {&kPageStyle, BinormalVariant::Equal, 2, kRed},
        {&kPageStyle, BinormalVariant::Unequal, 3, kBlack},
    };
    for (const PenCase& c : cases) {
        RecordingCanvas canvas;
        FitData data = testing::ExampleData();
        PlotFrame frame = PlotFrame::ForSurface(1200, 800, c.style->fillFactor);
        frame.EncloseDeviates(data);
        SetLineIntercepts(data, 1.0L, 1.0L);
        DrawFittedLine(canvas, *c.style, frame, data, c.variant);
        const CanvasCall line = canvas.CallsOf(CanvasCallKind::LineTo).at(0);
        EXPECT_EQ(line.state.penWidth, c.width);
        EXPECT_EQ(line.state.penColor, c.color);
    }
}

}  // namespace
}  // namespace quillon
