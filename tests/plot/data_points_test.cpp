/*
 * Checks the discs drawn for the data rows, using the ellipses stored by a recording canvas. The
 * fixture builds a frame for the example surface and widens it to the example data; Draw then
 * passes on the correction flags and returns the recorded ellipses. Flags decide between filled
 * and hollow discs, and an empty list marks no row as corrected.
 */
#include "analysis/plot/data_points.h"

#include <gtest/gtest.h>

#include "analysis/plot/plot_style.h"
#include "example_plot.h"
#include "toolkit/canvas/recording_canvas.h"
#include "toolkit/errors.h"

namespace quillon {
namespace {

class ExamplePointsTest : public ::testing::Test {
protected:
    ExamplePointsTest()
        : frame_(PlotFrame::ForSurface(testing::kExampleWidth, testing::kExampleHeight,
                                       kScreenStyle.fillFactor)),
          data_(testing::ExampleData()) {
        frame_.EncloseDeviates(data_);
    }

    // The canvas keeps earlier calls, so a second Draw in the same test would return the first
    // one's discs too.
    std::vector<CanvasCall> Draw(const std::vector<bool>& corrected) {
        DrawDataPoints(canvas_, frame_, data_, corrected);
        return canvas_.CallsOf(CanvasCallKind::Ellipse);
    }

    RecordingCanvas canvas_;
    PlotFrame frame_;
    FitData data_;
};

TEST_F(ExamplePointsTest, FilledBlueDiscsOfRadiusSix) {
    const std::vector<CanvasCall> points = Draw({});
    ASSERT_EQ(points.size(), 2u);
    // (-0.8416, 0.5244) maps to (398, 394); (0.2533, 1.2816) to (661, 212).
    EXPECT_EQ(points[0].x1, 392);
    // The box is the centre minus and plus the radius: 394 - 6 = 388 at the top and 394 + 6 = 400
    // at the bottom.
    EXPECT_EQ(points[0].y1, 388);
    EXPECT_EQ(points[0].x2, 404);
    EXPECT_EQ(points[0].y2, 400);
    EXPECT_EQ(points[1].x1, 655);
    EXPECT_EQ(points[1].y1, 206);
    EXPECT_EQ(points[1].x2, 667);
    EXPECT_EQ(points[1].y2, 218);
    for (const CanvasCall& point : points) {
        EXPECT_EQ(point.state.penWidth, 1);
        EXPECT_EQ(point.state.penColor, kBlue);
        EXPECT_EQ(point.state.brushStyle, BrushStyle::Solid);
        EXPECT_EQ(point.state.brushColor, kBlue);
    }
}

TEST_F(ExamplePointsTest, CorrectedPointIsHollowAndTheOthersStayFilled) {
    // Flags are numbered from 1 like the rows: element 0 is unused, and the true at index 1 marks
    // the first row.
    const std::vector<CanvasCall> points = Draw({false, true, false});
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].state.brushStyle, BrushStyle::Clear);
    EXPECT_EQ(points[0].state.penColor, kBlue);
    EXPECT_EQ(points[0].x1, 392);  // same place and size as a filled one
    EXPECT_EQ(points[1].state.brushStyle, BrushStyle::Solid);
    EXPECT_EQ(points[1].state.brushColor, kBlue);
}

TEST_F(ExamplePointsTest, TooShortCorrectionFlagsAreARangeError) {
    // Two flags reach index 1 only, but the second row needs index 2. The error must come before
    // anything is drawn, so no partial plot is left.
    EXPECT_THROW(Draw({false, true}), RangeError);
    EXPECT_TRUE(canvas_.Calls().empty());
}

}  // namespace
}  // namespace quillon
