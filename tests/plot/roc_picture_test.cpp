// The whole picture of a run: the criterion lists and the page heading never
// overlap the plot, the plot keeps its designed place where nothing is in its
// way, pens are at least half a point wide on paper, and the short lines of
// the fits' accounts stand below the estimates in the fits' colours.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/plot/pixel_box.h"
#include "analysis/plot/roc_picture.h"
#include "analysis/plot/variant_color.h"
#include "model/fitted_line.h"
#include "toolkit/canvas/recording_canvas.h"

namespace quillon {
namespace {

// IsListOrHeading compares this whole string with the recorded text, so the heading has to be
// drawn in one piece and unchanged to be counted.
constexpr const char* kHeading = "/home/someone/eighteen.csv    2026-12-16 19:40";

// `rows` rows whose points spread over -2..1 by -1..2, as a rating table's do.
FitData SpreadRows(int rows) {
    FitData data;
    data.Resize(rows + 1);
    data.NData = rows;
    // The points climb in equal steps and stop one step short of the full 2.8. With 18 rows the
    // last is about (0.74, 1.74), so the frame becomes -2..1 by -1..2. Multiplying by 2.8L first
    // keeps the division by rows out of integer arithmetic.
    for (int i = 1; i <= rows; ++i) {
        data.Zf[i] = -1.9L + 2.8L * (i - 1) / rows;
        data.Zh[i] = -0.9L + 2.8L * (i - 1) / rows;
    }
    return data;
}

// Repeats one criterion `rows` times, so a list has as many lines as the table has rows. A small
// negative value with five significant digits makes those lines long, which tests the width kept
// free for them.
FitReport ReportOf(BinormalVariant variant, int rows) {
    FitReport report = MakeFitReport({1.2L, 1.3L, std::vector<Real>(rows, -0.00088888L)}, variant, '.');
    return report;
}

// Both fits drawn with their accounts, as a run draws them.
void DrawBothFits(RocPicture& picture, FitData& data, int rows) {
    // The fitted line is drawn from intercepts stored in the data, so they must be set anew before
    // each AddFit; without the second call the unequal fit would repeat the equal fit's line.
    SetLineIntercepts(data, 1.2L, 1.0L);
    picture.AddFit(data, BinormalVariant::Equal, ReportOf(BinormalVariant::Equal, rows));
    picture.AddLines({"Equal variance: The minimiser did not reach the maximum \u2026"},
                     FitColor(BinormalVariant::Equal));
    SetLineIntercepts(data, 1.2L, 1.3L);
    picture.AddFit(data, BinormalVariant::Unequal, ReportOf(BinormalVariant::Unequal, rows));
    picture.AddLines({"Unequal variance: The model is not identifiable from this table \u2026"},
                     FitColor(BinormalVariant::Unequal));
}

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. The ellipsis
// in the account lines takes three bytes but counts once; text.size() would make their boxes too
// wide.
int CodePoints(const std::string& text) {
    int count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// What a call covers, in the recording canvas's metric (characters half the
// font height wide).
PixelBox BoxOf(const CanvasCall& call) {
    switch (call.kind) {
        case CanvasCallKind::TextOut:
            // Half the font height is an integer division: "Lambda[2] = -1" has 14 characters, so
            // at height 13 it is 14 × 6 = 84 pixels wide.
            return {call.x1, call.y1, call.x1 + CodePoints(call.text) * (call.state.fontHeight / 2),
                    call.y1 + call.state.fontHeight};
        // A line may run in either direction, hence min and max. The added 1 keeps a horizontal or
        // vertical line from having an empty box: (10, 40) to (50, 40) covers 10..51 by 40..41.
        case CanvasCallKind::LineTo:
            return {std::min(call.x1, call.x2), std::min(call.y1, call.y2), std::max(call.x1, call.x2) + 1,
                    std::max(call.y1, call.y2) + 1};
        default:
            return {call.x1, call.y1, call.x2, call.y2};
    }
}

// The mu and sigma lines and the accounts match neither this nor IsPlot, so the overlap test lets
// them stand inside the plot.
bool IsListOrHeading(const CanvasCall& call) {
    return call.kind == CanvasCallKind::TextOut && (call.text.starts_with("Lambda[") || call.text == kHeading);
}

// Axes, ticks, their labels, points and lines: what the plot draws.
bool IsPlot(const CanvasCall& call) {
    // Rectangles are left out because clearing a screen surface is recorded as one, and it would
    // overlap every text.
    if (call.kind == CanvasCallKind::LineTo || call.kind == CanvasCallKind::Ellipse) return true;
    // Tick labels are recognised by length alone: whole numbers such as "1" or "-2" take at most
    // two characters, and no list line or heading is that short.
    return call.kind == CanvasCallKind::TextOut && (call.text.starts_with("Z(") || call.text.size() <= 2);
}

// One surface in device pixels with its resolution. The name becomes part of the test's name, so
// it must be unique and free of spaces and punctuation.
struct Surface {
    const char* name;
    const PlotStyle* style;
    int dotsPerInch;
    int width;
    int height;
    int rows;
};

class NothingOverlapsThePlot : public ::testing::TestWithParam<Surface> {};

// Compares each list line and the heading with each plot call after both fits are drawn, so
// something drawn late can still collide with something drawn early.
TEST_P(NothingOverlapsThePlot, ListsAndHeadingStandClearOfAxesPointsAndLines) {
    const Surface& s = GetParam();
    RecordingCanvas canvas(s.dotsPerInch);
    FitData data = SpreadRows(s.rows);
    RocPicture picture(canvas, *s.style, s.width, s.height, data, {}, kHeading);
    DrawBothFits(picture, data, s.rows);

    int lists = 0;
    int plot = 0;
    for (const CanvasCall& text : canvas.Calls()) {
        if (!IsListOrHeading(text)) continue;
        ++lists;
        const PixelBox box = BoxOf(text);
        EXPECT_LE(box.bottom, s.height) << text.text << " runs off the surface";
        for (const CanvasCall& drawn : canvas.Calls()) {
            if (!IsPlot(drawn)) continue;
            ++plot;
            EXPECT_FALSE(box.Overlaps(BoxOf(drawn)))
                << text.text << " at (" << text.x1 << ", " << text.y1 << ") meets the plot's call at (" << drawn.x1
                << ", " << drawn.y1 << ")";
        }
    }
    // Guards against passing with nothing compared: 18 rows must give 18 lines per fit and one
    // heading, 37 in all. The plot counter counts compared pairs, not calls, so it is only checked
    // to be above zero.
    EXPECT_EQ(lists, 2 * s.rows + 1);
    EXPECT_GT(plot, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, NothingOverlapsThePlot,
    ::testing::Values(Surface{"A4Page600Dpi18Rows", &kPageStyle, 600, 4960, 7016, 18},
                      Surface{"LetterPage1200Dpi18Rows", &kPageStyle, 1200, 10200, 13200, 18},
                      Surface{"LandscapePage300Dpi18Rows", &kPageStyle, 300, 3508, 2480, 18},
                      Surface{"MaximisedWindow18Rows", &kScreenStyle, 96, 1600, 875, 18},
                      Surface{"DesignedWindow18Rows", &kScreenStyle, 96, 696, 455, 18},
                      Surface{"DesignedWindow3Rows", &kScreenStyle, 96, 696, 455, 3}),
    [](const ::testing::TestParamInfo<Surface>& info) { return std::string(info.param.name); });

TEST(RocPictureLayout, PlotKeepsItsDesignedPlaceWhereNothingIsInItsWay) {
    RecordingCanvas canvas(600);
    FitData data = SpreadRows(2);
    RocPicture picture(canvas, kPageStyle, 4800, 6800, data, {}, kHeading);
    // The layout is read before any fit is added, so it has to be settled in the constructor from
    // the data, the surface and the heading. The centre is half of 4800 and of 6800, and PlotUnit
    // is the smaller half.
    EXPECT_EQ(picture.Layout().frame.CenterX, 2400);
    EXPECT_EQ(picture.Layout().frame.CenterY, 3400);
    EXPECT_EQ(picture.Layout().frame.PlotUnit, 2400);
    EXPECT_EQ(picture.Layout().criteriaFontPixels, 0) << "the 10-point criteria";
}

// At the normal 13 pixels the equal list would end in row 37, starting at round(37 × 15.6) = 577,
// far below the window's 455. A criteriaFontPixels above zero is the reduced height; zero stands
// for the normal 10-point font.
TEST(RocPictureLayout, CriteriaShrinkToTheHeightOfALowWindow) {
    RecordingCanvas canvas;
    FitData data = SpreadRows(18);
    RocPicture picture(canvas, kScreenStyle, 696, 455, data, {});
    DrawBothFits(picture, data, 18);
    int lowest = 0;
    for (const CanvasCall& call : canvas.CallsOf(CanvasCallKind::TextOut)) {
        if (call.text.starts_with("Lambda[")) lowest = std::max(lowest, call.y1 + call.state.fontHeight);
    }
    EXPECT_LE(lowest, 455);
    EXPECT_GT(picture.Layout().criteriaFontPixels, 0);
}

// Every line of the axes and the fits at least half a point wide on paper,
// whatever the printer's resolution; the screen keeps its one-pixel axes.
TEST(RocPicturePens, AtLeastHalfAPointOnPaperAtAnyResolution) {
    const struct {
        const PlotStyle* style;
        int dotsPerInch;
        Real leastPoints;
    } cases[] = {{&kPageStyle, 72, 0.5L},   {&kPageStyle, 300, 0.5L}, {&kPageStyle, 600, 0.5L},
                 {&kPageStyle, 1200, 0.5L}, {&kFigureStyle, 300, 0.5L}, {&kScreenStyle, 96, 0.0L}};
    for (const auto& c : cases) {
        RecordingCanvas canvas(c.dotsPerInch);
        FitData data = SpreadRows(3);
        RocPicture picture(canvas, *c.style, 3000, 3000, data, {});
        DrawBothFits(picture, data, 3);
        const std::vector<CanvasCall> lines = canvas.CallsOf(CanvasCallKind::LineTo);
        ASSERT_FALSE(lines.empty());
        int red = 0;
        int black = 0;
        for (const CanvasCall& line : lines) {
            // Converts pixels to points, 72 to the inch: at 1200 dpi half a point is 8.33 pixels,
            // so 9 is the least width that passes. The screen's limit of 0 leaves just the
            // comparison of red and black to test.
            EXPECT_GE(line.state.penWidth * 72.0L / c.dotsPerInch, c.leastPoints) << c.dotsPerInch << " dpi";
            // Later lines overwrite earlier ones, so black ends with the last black line recorded;
            // the order in DrawBothFits makes that the unequal fit's and not an axis.
            if (line.state.penColor == kRed) red = line.state.penWidth;
            if (line.state.penColor == kBlack) black = line.state.penWidth;
        }
        EXPECT_LT(red, black) << "the unequal-variance line stays the thicker, at " << c.dotsPerInch << " dpi";
    }
}

TEST(RocPictureAccount, ShortLinesBelowTheEstimatesInTheFitsColours) {
    RecordingCanvas canvas;
    FitData data = SpreadRows(2);
    RocPicture picture(canvas, kScreenStyle, 1200, 800, data, {});
    DrawBothFits(picture, data, 2);
    const CanvasCall& equal = canvas.TextStartingWith("Equal variance: The minimiser");
    const CanvasCall& unequal = canvas.TextStartingWith("Unequal variance: The model");
    const CanvasCall& sigmaEq = canvas.TextStartingWith("sigma_s(eq) = ");
    EXPECT_EQ(equal.state.fontColor, kRed);
    EXPECT_EQ(unequal.state.fontColor, kBlack);
    EXPECT_EQ(equal.x1, sigmaEq.x1) << "aligned with the estimates";
    // Of the four estimate lines sigma_s(eq) stands lowest, so clearing its font height clears
    // them all.
    EXPECT_GE(equal.y1, sigmaEq.y1 + sigmaEq.state.fontHeight) << "below the lower estimates";
    EXPECT_GE(unequal.y1, equal.y1 + equal.state.fontHeight) << "one line after the other, in the fits' order";
    // Every part of a broken line stays on the surface.
    for (const CanvasCall& call : canvas.CallsOf(CanvasCallKind::TextOut)) {
        EXPECT_LE(BoxOf(call).right, 1200) << call.text;
    }
}

}  // namespace
}  // namespace quillon
