#include "analysis/probability/probability_roc_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/probability/legend_drawing.h"
#include "analysis/probability/probability_axes.h"
#include "toolkit/canvas/recording_canvas.h"
#include "toolkit/errors.h"

namespace quillon {
namespace {

// A 600 × 600 surface: the square is 480 pixels (0.8 of 600), its corner
// (0, 0) at pixel (60, 540) and (1, 1) at (540, 60).
constexpr int kSide = 600;

// One row: 20 of 100 Noise trials and 80 of 100 Signal trials answered YES.
FitData OneRow() {
    FitData data;
    data.NData = 1;
    data.Resize(2);
    data.YesNoise[1] = 20;
    data.NoNoise[1] = 80;
    data.YesSignal[1] = 80;
    data.NoSignal[1] = 20;
    return data;
}

struct Segment {
    int x1, y1, x2, y2;
    Color color;
    int width;
};

std::vector<Segment> SegmentsOf(const RecordingCanvas& canvas) {
    std::vector<Segment> segments;
    for (const CanvasCall& call : canvas.CallsOf(CanvasCallKind::LineTo)) {
        segments.push_back({call.x1, call.y1, call.x2, call.y2, call.state.penColor, call.state.penWidth});
    }
    return segments;
}

bool HasSegment(const std::vector<Segment>& segments, int x1, int y1, int x2, int y2, Color color) {
    return std::any_of(segments.begin(), segments.end(), [&](const Segment& s) {
        return s.x1 == x1 && s.y1 == y1 && s.x2 == x2 && s.y2 == y2 && s.color == color;
    });
}

// The segments of one colour that end at (x, y).
bool ReachesPoint(const std::vector<Segment>& segments, int x, int y, Color color) {
    return std::any_of(segments.begin(), segments.end(),
                       [&](const Segment& s) { return s.x2 == x && s.y2 == y && s.color == color; });
}

std::vector<std::string> TextsOf(const RecordingCanvas& canvas) {
    std::vector<std::string> texts;
    for (const CanvasCall& call : canvas.CallsOf(CanvasCallKind::TextOut)) texts.push_back(call.text);
    return texts;
}

TEST(ProbabilityFrameTest, SquareCentredOnTheSmallerSide) {
    const ProbabilityFrame frame = ProbabilityFrame::ForSurface(1200, 800);
    EXPECT_EQ(frame.side, 640);
    EXPECT_EQ(frame.left, 280);
    EXPECT_EQ(frame.bottom, 720);
    EXPECT_EQ(frame.MapX(1), 920);
    EXPECT_EQ(frame.MapY(1), 80);
}

class ProbabilityPictureTest : public ::testing::Test {
protected:
    void Draw(const ProbabilityRoc& roc, char separator = '.') {
        DrawProbabilityRoc(canvas_, kScreenStyle, kSide, kSide, roc, separator);
        segments_ = SegmentsOf(canvas_);
    }
    RecordingCanvas canvas_;
    std::vector<Segment> segments_;
};

TEST_F(ProbabilityPictureTest, SquareDiagonalAndTicks) {
    Draw({RocPointsOf(OneRow()), std::nullopt, std::nullopt});
    const std::vector<CanvasCall> rectangles = canvas_.CallsOf(CanvasCallKind::Rectangle);
    ASSERT_EQ(rectangles.size(), 2u);  // the cleared surface, then the square
    EXPECT_EQ(rectangles[1].x1, 60);
    EXPECT_EQ(rectangles[1].y1, 60);
    EXPECT_EQ(rectangles[1].x2, 541);
    EXPECT_EQ(rectangles[1].y2, 541);
    EXPECT_EQ(rectangles[1].state.brushStyle, BrushStyle::Clear);

    EXPECT_TRUE(HasSegment(segments_, 60, 540, 540, 60, kChanceLineColor));
    // Ticks of 0.4: 9 pixels (0.015 of 600) below the square and left of it.
    EXPECT_TRUE(HasSegment(segments_, 252, 540, 252, 549, kBlack));
    EXPECT_TRUE(HasSegment(segments_, 60, 348, 51, 348, kBlack));

    const std::vector<std::string> texts = TextsOf(canvas_);
    // Each rate labels a tick on both axes.
    for (const char* label : {"0", "0.2", "0.4", "0.6", "0.8", "1"}) {
        EXPECT_EQ(std::count(texts.begin(), texts.end(), label), 2) << label;
    }
    for (const char* caption : {"False-alarm rate", "Hit rate"}) {
        EXPECT_EQ(std::count(texts.begin(), texts.end(), caption), 1) << caption;
    }
}

TEST_F(ProbabilityPictureTest, TickLabelsUseTheDecimalSeparator) {
    Draw({{}, std::nullopt, std::nullopt}, ',');
    canvas_.TextStartingWith("0,6");
    EXPECT_THROW(canvas_.TextStartingWith("0.6"), RangeError);
}

TEST_F(ProbabilityPictureTest, PointWithItsWilsonIntervals) {
    Draw({RocPointsOf(OneRow()), std::nullopt, std::nullopt});
    // f = 0.2 at x = 156, h = 0.8 at y = 156, radius 5 (0.008 of 600).
    const std::vector<CanvasCall> ellipses = canvas_.CallsOf(CanvasCallKind::Ellipse);
    const auto disc = std::find_if(ellipses.begin(), ellipses.end(), [](const CanvasCall& c) {
        return c.x1 == 151 && c.y1 == 151 && c.x2 == 161 && c.y2 == 161;
    });
    ASSERT_NE(disc, ellipses.end());
    EXPECT_EQ(disc->state.brushColor, kBlue);
    // 20 of 100: 0.13337 .. 0.28883, pixels 124 .. 199 across; 80 of 100:
    // 0.71117 .. 0.86663, pixels 199 .. 124 down.
    EXPECT_TRUE(HasSegment(segments_, 124, 156, 199, 156, kBlue));
    EXPECT_TRUE(HasSegment(segments_, 156, 199, 156, 124, kBlue));
    // End caps 4 pixels (0.006 of 600) either side.
    EXPECT_TRUE(HasSegment(segments_, 124, 152, 124, 160, kBlue));
    EXPECT_TRUE(HasSegment(segments_, 152, 124, 160, 124, kBlue));
}

TEST_F(ProbabilityPictureTest, CurvesPassThroughTheirKnownPoints) {
    // Equal variance mu_s = 1: at f = 1/2 (lambda = 0) h = Φ(1), pixel row
    // 540 - round(0.841345 · 480) = 136.
    // Unequal variance mu_s = 1.01, sigma_s = 0.001 (the floor): the curve
    // rises almost straight at f = 1 - Φ(1.01) = 0.1562477 (x = 60 + 74.9989)
    // and passes h = 1/2 (y = 300) there; a trace of lambda in steps fit for
    // the noise distribution alone would jump from h = 0 to h = 1.
    Draw({{}, BinormalCurve{1, 1}, BinormalCurve{1.01L, 0.001L}});
    EXPECT_TRUE(ReachesPoint(segments_, 300, 136, kRed));
    EXPECT_TRUE(ReachesPoint(segments_, 135, 300, kBlack));

    for (const Color color : {kRed, kBlack}) {
        std::vector<Segment> curve;
        std::copy_if(segments_.begin(), segments_.end(), std::back_inserter(curve),
                     [&](const Segment& s) { return s.color == color && s.width == (color == kRed ? 1 : 2); });
        ASSERT_FALSE(curve.empty());
        EXPECT_EQ(curve.front().x1, 60);
        EXPECT_EQ(curve.front().y1, 540);
        // Legend samples of the same colour come after the curve.
        const auto end = std::find_if(curve.begin(), curve.end(),
                                      [](const Segment& s) { return s.x2 == 540 && s.y2 == 60; });
        EXPECT_NE(end, curve.end());
    }
}

TEST_F(ProbabilityPictureTest, LegendNamesTheIntervalsAndOnlyTheDrawnCurves) {
    Draw({RocPointsOf(OneRow()), std::nullopt, BinormalCurve{1, 1.2L}});
    const std::vector<std::string> texts = TextsOf(canvas_);
    EXPECT_NE(std::find(texts.begin(), texts.end(), kIntervalLegend.english), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), kUnequalLegend.english), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), kEqualLegend.english), texts.end());
}

TEST(RocPointsTest, RowWithoutTrialsIsRefused) {
    FitData data = OneRow();
    data.YesSignal[1] = 0;
    data.NoSignal[1] = 0;
    EXPECT_THROW(RocPointsOf(data), DomainError);
}

}  // namespace
}  // namespace quillon
