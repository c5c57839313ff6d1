/*
 * Checks the wording of a fit's estimates and where they land on the surface. MakeFitReport turns
 * the numbers into lines, and DrawReport places them with a frame that must already enclose the
 * data, because the mu and sigma lines hang from a point of the plot. The criterion lines run down
 * the left edge instead, in rows counted from the top. The fixture records both fits on one
 * canvas, and the tests find a call by the start of its text.
 */
#include "analysis/plot/report_drawing.h"

#include <gtest/gtest.h>

#include "analysis/plot/surface.h"
#include "example_plot.h"
#include "toolkit/canvas/recording_canvas.h"

namespace quillon {
namespace {

// The estimates of both fits of the example's two rows.
const FitEstimates kEqualExample{1.234567L, 1, {0.5L, -0.00012L}};
const FitEstimates kUnequalExample{0.0000123456L, 1.25L, {123456789.0L, -1.0L}};

const FitEstimates& ExampleEstimates(BinormalVariant variant) {
    return variant == BinormalVariant::Equal ? kEqualExample : kUnequalExample;
}

TEST(FitReport, TextsOfBothFits) {
    const FitReport equal = MakeFitReport(kEqualExample, BinormalVariant::Equal, '.');
    EXPECT_EQ(equal.muLine, "mu_s(e)    = 1.2346");
    EXPECT_EQ(equal.sigmaLine, "sigma_s(eq) = 1");
    EXPECT_EQ(equal.criterionLines,
              (std::vector<std::string>{"Lambda[1] = 0.5", "Lambda[2] = -0.00012"}));
    const FitReport unequal = MakeFitReport(kUnequalExample, BinormalVariant::Unequal, '.');
    EXPECT_EQ(unequal.muLine, "mu_s    = 1.2346E-5");
    EXPECT_EQ(unequal.sigmaLine, "sigma_s = 1.25");
    EXPECT_EQ(unequal.criterionLines,
              (std::vector<std::string>{"Lambda[1] = 1.2346E8", "Lambda[2] = -1"}));
}

TEST(FitReport, UsesTheGivenDecimalSeparator) {
    const FitReport report = MakeFitReport(kEqualExample, BinormalVariant::Equal, ',');
    EXPECT_EQ(report.muLine, "mu_s(e)    = 1,2346");
    EXPECT_EQ(report.criterionLines.at(0), "Lambda[1] = 0,5");
}

class ExampleReportTest : public ::testing::Test {
protected:
    void DrawBoth(const PlotStyle& style, int width, int height) {
        const FitData data = testing::ExampleData();
        PlotFrame frame = PrepareSurface(canvas_, style, width, height);
        frame.EncloseDeviates(data);
        // The equal fit is drawn first, so the unequal criteria standing on top cannot be a result
        // of the call order.
        for (BinormalVariant variant : {BinormalVariant::Equal, BinormalVariant::Unequal}) {
            DrawReport(canvas_, style, frame, MakeFitReport(ExampleEstimates(variant), variant, '.'), variant);
        }
    }

    RecordingCanvas canvas_;  // 96 dpi: the 10-point font is 13 pixels high
};

TEST_F(ExampleReportTest, MuAndSigmaLinesBesideTheAnchor) {
    DrawBoth(kScreenStyle, testing::kExampleWidth, testing::kExampleHeight);
    struct Expected {
        const char* prefix;
        int x, y;
        Color color;
    };
    // The anchor is the plot's point (0.5, -0.5), pixel (720, 640), where mu_s starts. The font
    // height of 24 gives the other rows: round(24 × 1.2) = 29 leads to 669, 3 × 24 = 72 to 712,
    // and round(24 × 4.2) = 101 to 741.
    const Expected lines[] = {
        {"mu_s    = ", 720, 640, kBlack},
        {"sigma_s = ", 720, 669, kBlack},
        {"mu_s(e)    = ", 720, 712, kRed},
        {"sigma_s(eq) = ", 720, 741, kRed},
    };
    for (const Expected& line : lines) {
        const CanvasCall& text = canvas_.TextStartingWith(line.prefix);
        EXPECT_EQ(text.x1, line.x) << line.prefix;
        EXPECT_EQ(text.y1, line.y) << line.prefix;
        EXPECT_EQ(text.state.fontColor, line.color) << line.prefix;
        EXPECT_EQ(text.state.fontHeight, 24) << line.prefix;
        EXPECT_EQ(text.state.brushStyle, BrushStyle::Clear) << line.prefix;
    }
}

// With n criteria per fit the equal list starts at row n + 2, here 4, which leaves row 3 empty: 13
// × 4.8 = 62.4 gives 62.
TEST_F(ExampleReportTest, CriteriaOfTheUnequalFitFirstThenAnEmptyRowThenTheEqualOnes) {
    DrawBoth(kScreenStyle, testing::kExampleWidth, testing::kExampleHeight);
    struct Expected {
        const char* text;
        int y;
        Color color;
    };
    // Row r stands at round(13 × (r × 1.2)): rows 1, 2 black; rows 4, 5 red.
    const Expected rows[] = {
        {"Lambda[1] = 1.2346E8", 16, kBlack},
        {"Lambda[2] = -1", 31, kBlack},
        {"Lambda[1] = 0.5", 62, kRed},
        {"Lambda[2] = -0.00012", 78, kRed},
    };
    for (const Expected& row : rows) {
        const CanvasCall& text = canvas_.TextStartingWith(row.text);
        EXPECT_EQ(text.x1, 5) << row.text;
        EXPECT_EQ(text.y1, row.y) << row.text;
        EXPECT_EQ(text.state.fontSize, 10) << row.text;
        EXPECT_EQ(text.state.fontColor, row.color) << row.text;
    }
}

// The canvas stays at 96 dpi, so the criteria keep their 13-pixel font while the mu and sigma font
// follows PlotUnit: 120 pixels at 2400, against 24 at 400 on the screen.
TEST_F(ExampleReportTest, PageReportUsesSmallerFontAndAScaledMargin) {
    DrawBoth(kPageStyle, 4800, 6800);  // PlotUnit 2400
    EXPECT_EQ(canvas_.TextStartingWith("mu_s    = ").state.fontHeight, 120);
    const CanvasCall& sigma = canvas_.TextStartingWith("sigma_s(eq) = ");
    EXPECT_EQ(sigma.state.fontHeight, 120);
    // sigma round(120 × 4.2) below the anchor, mu 3 × 120.
    EXPECT_EQ(sigma.y1 - canvas_.TextStartingWith("mu_s(e)    = ").y1, 504 - 360);
    // Left edge: the width of "XXX" in the 10-point font, 3 × 6 pixels here.
    EXPECT_EQ(canvas_.TextStartingWith("Lambda[1] = 1.2346E8").x1, 18);
}

}  // namespace
}  // namespace quillon
