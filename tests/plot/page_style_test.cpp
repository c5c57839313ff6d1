// The printed page against the screen: same steps, the page's table of
// differences, lengths in printer pixels.

#include <gtest/gtest.h>

#include "analysis/plot/axes.h"
#include "analysis/plot/data_points.h"
#include "analysis/plot/surface.h"
#include "example_plot.h"
#include "toolkit/canvas/recording_canvas.h"

namespace quillon {
namespace {

constexpr int kPageWidth = 4800;
constexpr int kPageHeight = 6800;

FitData DeviatesWithinOne() {
    FitData data = testing::ExampleData();
    data.Zh[2] = 0.9L;  // the frame stays -1..1 both ways
    return data;
}

class PageTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame_ = PrepareSurface(canvas_, kPageStyle, kPageWidth, kPageHeight);
        frame_.EncloseDeviates(DeviatesWithinOne());
        DrawAxes(canvas_, kPageStyle, frame_);
        DrawDataPoints(canvas_, frame_, DeviatesWithinOne(), {});
    }

    RecordingCanvas canvas_{600};
    PlotFrame frame_;
};

TEST_F(PageTest, PageIsNotCleared) {
    EXPECT_TRUE(canvas_.CallsOf(CanvasCallKind::Rectangle).empty());
}

TEST_F(PageTest, PlotFillsEightyPercentOfTheSmallerDimension) {
    EXPECT_EQ(frame_.PlotUnit, 2400);
    EXPECT_EQ(frame_.PlotSpan(), 2);
    EXPECT_EQ(frame_.MapX(1) - frame_.MapX(0), 1920);  // 2 × 2400 × 0.8 / 2
    EXPECT_EQ(frame_.MapY(0) - frame_.MapY(1), 1920);
    EXPECT_EQ(frame_.MapX(0), 2400);
    EXPECT_EQ(frame_.MapY(0), 3400);
}

TEST_F(PageTest, ThickAxesWithTicksAndLabelsScaledToThePage) {
    const std::vector<CanvasCall> lines = canvas_.CallsOf(CanvasCallKind::LineTo);
    ASSERT_EQ(lines.size(), 2u + 2u + 2u);  // two axes, ticks at -1 and 1 on each
    // Three pixels, each at least a quarter point on paper: 7 at 600 dpi.
    for (const CanvasCall& line : lines) EXPECT_EQ(line.state.penWidth, 7);
    const CanvasCall& firstTick = lines[2];
    EXPECT_EQ(firstTick.y1 - firstTick.y2, 2 * 48);
    EXPECT_EQ(canvas_.TextStartingWith("Z(f)").state.fontHeight, 168);
    EXPECT_EQ(canvas_.TextStartingWith("Z(f)").y1, 3400 - 192);  // round(2400 × 0.08) above
}

TEST_F(PageTest, PointsKeepTheScreenLookAtPageSize) {
    const CanvasCall point = canvas_.CallsOf(CanvasCallKind::Ellipse).at(0);
    EXPECT_EQ(point.x2 - point.x1, 2 * 36);  // radius round(2400 × 0.015)
    EXPECT_EQ(point.state.penWidth, 1);
    EXPECT_EQ(point.state.brushColor, kBlue);
}

}  // namespace
}  // namespace quillon
