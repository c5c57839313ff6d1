/*
 * Checks how a frame places deviates on a drawing surface, in three steps whose order matters:
 * ForSurface sets the centre and PlotUnit from the pixel size, EncloseDeviates widens -1..1 to
 * whole numbers around the data, and MapX and MapY turn a deviate into a pixel. Both axes share
 * one scale, 2 × PlotUnit × fill factor / PlotSpan, so a wider range on one axis shrinks the other
 * too. Tests that skip EncloseDeviates work with the initial span of 2.
 */
#include "analysis/plot/plot_frame.h"

#include <gtest/gtest.h>

#include <limits>

#include "analysis/plot/plot_style.h"
#include "example_plot.h"
#include "tests/support/named_case.h"
#include "toolkit/errors.h"

namespace quillon {
namespace {

// Rows count from 1, so a single row needs Resize(2); element 0 is not counted in NData.
FitData OneRow(Real zf, Real zh) {
    FitData data;
    data.Resize(2);
    data.NData = 1;
    data.Zf[1] = zf;
    data.Zh[1] = zh;
    return data;
}

// The span is the larger of the two ranges: Z(f) -1..1 and Z(h) -1..4 give 5, not 2.
struct FrameCase : test::NamedCase {
    Real zf;
    Real zh;
    Real xMin, xMax, yMin, yMax, span;
};

class FrameRuleTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameRuleTest, EnclosesTheDeviatesInWholeNumbers) {
    const FrameCase& c = GetParam();
    PlotFrame frame = PlotFrame::ForSurface(800, 600, kScreenStyle.fillFactor);
    frame.EncloseDeviates(OneRow(c.zf, c.zh));
    EXPECT_EQ(frame.PlotXMin, c.xMin);
    EXPECT_EQ(frame.PlotXMax, c.xMax);
    EXPECT_EQ(frame.PlotYMin, c.yMin);
    EXPECT_EQ(frame.PlotYMax, c.yMax);
    EXPECT_EQ(frame.PlotSpan(), c.span);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameRuleTest,
    ::testing::Values(FrameCase{"InsideMinusOneToOne", -0.5L, 0.9L, -1, 1, -1, 1, 2},
                      FrameCase{"WholeTwoStaysTwo", 2.0L, 0.0L, -1, 2, -1, 1, 3},
                      FrameCase{"JustPastTwoGivesThree", 2.0001L, 0.0L, -1, 3, -1, 1, 4},
                      FrameCase{"MinusOneKeepsTheMinimum", -1.0L, -1.0L, -1, 1, -1, 1, 2},
                      FrameCase{"JustPastMinusOneGivesMinusTwo", -1.0001L, 0.0L, -2, 1, -1, 1, 3},
                      FrameCase{"MinusThreeAndAHalfGivesMinusFour", -3.5L, 0.0L, -4, 1, -1, 1, 5},
                      FrameCase{"HitDeviateRangeDecides", 0.0L, 3.2L, -1, 1, -1, 4, 5},
                      FrameCase{"HitDeviateMinusTwoLowersTheFloor", 0.3L, -2.0L, -1, 1, -2, 1, 3}),
    test::CaseName{});

TEST(PlotFrame, StartsFromMinusOneToOneForEveryRun) {
    PlotFrame frame = PlotFrame::ForSurface(800, 600, kScreenStyle.fillFactor);
    frame.EncloseDeviates(OneRow(5.5L, -4.2L));
    // The call before leaves Z(f) at -1..6 and Z(h) at -5..1; this one has to start again from
    // -1..1 instead of widening what it finds.
    frame.EncloseDeviates(OneRow(0.1L, 0.2L));
    EXPECT_EQ(frame.PlotXMax, 1);
    EXPECT_EQ(frame.PlotYMin, -1);
}

// The bound has to come from rounding the deviate itself; widening by one unit at a time would
// need 1e30 steps.
TEST(PlotFrame, AHugeDeviateWidensAtOnce) {
    PlotFrame frame = PlotFrame::ForSurface(800, 600, kScreenStyle.fillFactor);
    frame.EncloseDeviates(OneRow(1e30L, 0.0L));
    EXPECT_EQ(frame.PlotXMax, 1e30L);
}

TEST(PlotFrame, APixelBeyondThe32BitRangeIsARangeError) {
    const PlotFrame frame = PlotFrame::ForSurface(1200, 800, kScreenStyle.fillFactor);
    EXPECT_EQ(frame.MapX(5'000'000.0L), 1'800'000'600);  // 360 pixels per unit
    // 6,000,000 × 360 is 2.16e9, above the largest 32-bit integer 2,147,483,647. Pixel rows grow
    // downwards, so in MapY it is the negative deviate that passes the same upper limit.
    EXPECT_THROW(frame.MapX(6'000'000.0L), RangeError);
    EXPECT_THROW(frame.MapY(-6'000'000.0L), RangeError);
}

TEST(PlotFrame, ExampleSurfaceAndMapping) {
    PlotFrame frame = PlotFrame::ForSurface(testing::kExampleWidth, testing::kExampleHeight,
                                            kScreenStyle.fillFactor);
    EXPECT_EQ(frame.CenterX, 600);
    EXPECT_EQ(frame.CenterY, 400);
    EXPECT_EQ(frame.PlotUnit, 400);
    frame.EncloseDeviates(testing::ExampleData());
    EXPECT_EQ(frame.PlotXMin, -1);
    EXPECT_EQ(frame.PlotXMax, 1);
    EXPECT_EQ(frame.PlotYMin, -1);
    EXPECT_EQ(frame.PlotYMax, 2);
    EXPECT_EQ(frame.PlotSpan(), 3);
    EXPECT_EQ(frame.MapX(0), 600);
    // The middle of Z(h) -1..2 is 0.5 and lies on CenterY, so 0 falls half a unit lower: 400 + 0.5
    // × 240 = 520.
    EXPECT_EQ(frame.MapY(0), 520);
    EXPECT_EQ(frame.MapX(1) - frame.MapX(0), 240);  // pixels per unit
    EXPECT_EQ(frame.MapY(0) - frame.MapY(1), 240);
    EXPECT_EQ(frame.MapX(0.5L), 720);
    EXPECT_EQ(frame.MapY(-0.5L), 640);
}

TEST(PlotFrame, OddSurfaceSizesUseIntegerHalves) {
    const PlotFrame frame = PlotFrame::ForSurface(1001, 641, kScreenStyle.fillFactor);
    EXPECT_EQ(frame.CenterX, 500);
    EXPECT_EQ(frame.CenterY, 320);
    EXPECT_EQ(frame.PlotUnit, 320);
}

TEST(PlotFrame, BothAxesKeepTheSameScaleWhenZhIsWider) {
    PlotFrame frame = PlotFrame::ForSurface(1200, 800, kScreenStyle.fillFactor);
    frame.EncloseDeviates(OneRow(0.0L, 3.2L));  // Z(h) -1..4, Z(f) -1..1
    // 720 pixels for a span of 5: 144 per unit in both directions.
    EXPECT_EQ(frame.MapX(1) - frame.MapX(0), 144);
    EXPECT_EQ(frame.MapY(0) - frame.MapY(1), 144);
    // The frame's centre is the surface's centre.
    EXPECT_EQ(frame.MapX(0), 600);
    EXPECT_EQ(frame.MapY(1.5L), 400);
}

TEST(PlotFrame, MappedHalvesRoundToEven) {
    // A fill factor of 1 on a 512 × 512 surface: 256 pixels per unit exactly.
    const PlotFrame frame = PlotFrame::ForSurface(512, 512, 1.0L);
    // A power of two, so the mapped values hit the ties exactly and only the even neighbour
    // decides.
    const Real halfPixel = 1.0L / 512;
    EXPECT_EQ(frame.MapX(halfPixel), 256);      // 256.5
    EXPECT_EQ(frame.MapX(3 * halfPixel), 258);  // 257.5
    EXPECT_EQ(frame.MapY(halfPixel), 256);      // 255.5
    EXPECT_EQ(frame.MapY(-halfPixel), 256);     // 256.5
}

TEST(PlotFrame, NanMapsToAnInvalidOperation) {
    const PlotFrame frame = PlotFrame::ForSurface(1200, 800, kScreenStyle.fillFactor);
    EXPECT_THROW(frame.MapX(std::numeric_limits<Real>::quiet_NaN()), InvalidOperationError);
}

}  // namespace
}  // namespace quillon
