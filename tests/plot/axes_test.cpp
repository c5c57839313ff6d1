/*
 * Checks the axes, ticks and labels of the plot by reading back the calls that a recording canvas
 * has stored. The surface is prepared first, which clears it and yields the frame; the frame is
 * then widened to enclose the data, and the axes are drawn from it. The tests turn the recorded
 * calls into small comparable values and check both positions and drawing order, along with the
 * pen, brush and font state stored with each call.
 */
#include "analysis/plot/axes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "analysis/plot/surface.h"
#include "example_plot.h"
#include "toolkit/canvas/recording_canvas.h"

namespace quillon {
namespace {

struct Segment {
    int x1, y1, x2, y2;
    friend bool operator==(const Segment&, const Segment&) = default;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print readable
// coordinates when a comparison fails.
void PrintTo(const Segment& s, std::ostream* os) {
    *os << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
}

// A recorded LineTo carries both its start and its end, so segments come out complete and in
// drawing order.
std::vector<Segment> SegmentsOf(const RecordingCanvas& canvas) {
    std::vector<Segment> segments;
    for (const CanvasCall& call : canvas.CallsOf(CanvasCallKind::LineTo)) {
        segments.push_back({call.x1, call.y1, call.x2, call.y2});
    }
    return segments;
}

class ExampleAxesTest : public ::testing::Test {
protected:
    // The data must be enclosed before drawing, because the frame's ranges decide where the axes
    // end and which ticks appear.
    void SetUp() override {
        frame_ = PrepareSurface(canvas_, kScreenStyle, testing::kExampleWidth,
                                testing::kExampleHeight);
        frame_.EncloseDeviates(testing::ExampleData());
        DrawAxes(canvas_, kScreenStyle, frame_);
    }

    RecordingCanvas canvas_;
    PlotFrame frame_;
};

// Z(f) runs from -1 to 1 over x 360 to 840 and Z(h) from -1 to 2 over y 760 to 40. Both axes
// therefore use 240 pixels a unit, with the origin at (600, 520).
TEST_F(ExampleAxesTest, AxesTicksInOrder) {
    // Axes first, then the Z(f) ticks at -1 and 1 reaching 8 pixels to either
    // side, then the Z(h) ticks at -1, 1 and 2; none at the origin.
    const std::vector<Segment> expected{
        {360, 520, 840, 520}, {600, 760, 600, 40},                         // axes
        {360, 528, 360, 512}, {840, 528, 840, 512},                        // Z(f) ticks
        {592, 760, 608, 760}, {592, 280, 608, 280}, {592, 40, 608, 40},    // Z(h) ticks
    };
    EXPECT_EQ(SegmentsOf(canvas_), expected);
    for (const CanvasCall& line : canvas_.CallsOf(CanvasCallKind::LineTo)) {
        EXPECT_EQ(line.state.penWidth, 1);
        EXPECT_EQ(line.state.penColor, kBlack);
    }
}

struct Label {
    int x, y;
    std::string text;
    friend bool operator==(const Label&, const Label&) = default;
};

// The Z(h) labels start at the right end of their ticks, x = 600 + 8, and their tops lie one text
// height above the tick: 760 - 28 = 732 for -1.
TEST_F(ExampleAxesTest, LabelsAndCaptions) {
    // The recording canvas measures text 28 pixels high at this font height and
    // 14 pixels a character wide.
    const std::vector<Label> expected{
        {360, 528, "-1"}, {840, 528, "1"},             // below the Z(f) axis
        {840, 488, "Z(f)"},                            // above its right end
        {608, 732, "-1"}, {608, 252, "1"}, {608, 12, "2"},  // bottoms on the Z(h) ticks
        {600 - 4 * 14 - 10, 12, "Z(h)"},               // left of the Z(h) axis' top
    };
    std::vector<Label> drawn;
    for (const CanvasCall& text : canvas_.CallsOf(CanvasCallKind::TextOut)) {
        drawn.push_back({text.x1, text.y1, text.text});
        EXPECT_EQ(text.state.fontHeight, 28);
        // With a clear brush the text has no filled background that could cover the lines behind
        // it.
        EXPECT_EQ(text.state.brushStyle, BrushStyle::Clear);
        EXPECT_EQ(text.state.fontColor, kWindowText);
    }
    EXPECT_EQ(drawn, expected);
}

TEST_F(ExampleAxesTest, ScreenSurfaceIsClearedToWhiteFirst) {
    // at(0) throws if no rectangle was recorded, so a missing clear fails the test.
    const CanvasCall first = canvas_.CallsOf(CanvasCallKind::Rectangle).at(0);
    EXPECT_EQ(first.x1, 0);
    EXPECT_EQ(first.y1, 0);
    EXPECT_EQ(first.x2, 1200);
    EXPECT_EQ(first.y2, 800);
    EXPECT_EQ(first.state.penColor, kWhite);
    EXPECT_EQ(first.state.brushStyle, BrushStyle::Solid);
    EXPECT_EQ(first.state.brushColor, kWhite);
}

TEST(Axes, WideFrameTicksEveryWholeNumber) {
    RecordingCanvas canvas;
    PlotFrame frame = PrepareSurface(canvas, kScreenStyle, 1200, 800);
    FitData data = testing::ExampleData();
    // -2.5 is rounded outwards to -3, the next whole number. Z(f) then gets labels at -3, -2, -1
    // and 1, with zero left out, while the Z(h) range stays as it was.
    data.Zf[1] = -2.5L;  // Z(f) -3..1
    frame.EncloseDeviates(data);
    DrawAxes(canvas, kScreenStyle, frame);
    std::vector<std::string> labels;
    for (const CanvasCall& text : canvas.CallsOf(CanvasCallKind::TextOut)) labels.push_back(text.text);
    const std::vector<std::string> expected{"-3", "-2", "-1", "1", "Z(f)", "-1", "1", "2", "Z(h)"};
    EXPECT_EQ(labels, expected);
}

}  // namespace
}  // namespace quillon
