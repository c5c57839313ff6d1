// The figure of a run: a paper's size whatever the window's, 12 × 12 cm at
// 300 dots per inch in a PNG and the same size in points in a PDF or SVG.

#include "pictures/figure_file.h"

#include <gtest/gtest.h>

#include <QImage>
#include <regex>
#include <string>

#include "pictures/picture_format.h"
#include "tests/support/qt_application.h"
#include "tests/support/temporary_folder.h"

namespace quillon {
namespace {

// A point is 1/72 inch and an inch is 2.54 cm, so 12 cm comes to about 340.16 points.
constexpr double kPointsPerCentimetre = 72.0 / 2.54;

RunResult TwoRowRun() {
    RunSettings settings;
    settings.equal.seed = 1;
    settings.unequal.seed = 2;
    return RunAnalysis({{"10", "40", "35", "15"}, {"25", "25", "45", "5"}}, settings);
}

// The members are built before SetUp runs, so the analysis finishes before the Qt application is
// ensured; the application has to exist by the time a test draws.
class FigureFileTest : public ::testing::Test {
protected:
    void SetUp() override { testing::EnsureApplication(); }

    TemporaryFolder folder_{"quillon-figure"};
    const RunResult run_ = TwoRowRun();
};

TEST_F(FigureFileTest, PngIsTwelveCentimetresSquareAt300DotsPerInch) {
    WriteFigureFile(folder_ / "roc.png", run_);
    const QImage image(QString::fromStdString((folder_ / "roc.png").string()));
    ASSERT_FALSE(image.isNull());
    // 12 / 2.54 × 300 = 1417.3, which becomes 1417 whole pixels.
    EXPECT_EQ(FigureSidePixels(), 1417);
    EXPECT_EQ(image.size(), QSize(1417, 1417));
    // Qt stores the resolution as whole dots per metre, so 300 per inch (11811.02) cannot be held
    // exactly and needs a tolerance.
    EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 300.0, 0.5);
    EXPECT_NEAR(image.width() / (image.dotsPerMeterX() / 100.0), 12.0, 0.01) << "centimetres";
}

TEST_F(FigureFileTest, PdfPageAndSvgAreTwelveCentimetresSquare) {
    WriteFigureFile(folder_ / "roc.pdf", run_);
    // The match results point into the searched text, so it is kept in a named string.
    const std::string pdf = FileContents(folder_ / "roc.pdf");
    std::smatch box;
    ASSERT_TRUE(std::regex_search(pdf, box, std::regex(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])")));
    EXPECT_NEAR(std::stod(box[1]), 12 * kPointsPerCentimetre, 0.5);
    EXPECT_NEAR(std::stod(box[2]), 12 * kPointsPerCentimetre, 0.5);

    // SVG support is optional; without it the test ends after the PDF checks.
    if (!SvgPicturesAvailable()) return;
    WriteFigureFile(folder_ / "roc.svg", run_);
    const std::string svg = FileContents(folder_ / "roc.svg");
    std::smatch size;
    ASSERT_TRUE(std::regex_search(svg, size, std::regex(R"(width="([0-9.]+)mm" height="([0-9.]+)mm")")));
    EXPECT_NEAR(std::stod(size[1]), 120.0, 0.1);
    EXPECT_NEAR(std::stod(size[2]), 120.0, 0.1);
}

}  // namespace
}  // namespace quillon
