// The plot painted through QPainter into an image, checked where the picture
// must have ink and where it must not.

#include "toolkit/qt/painter_canvas.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "analysis/plot/roc_plot.h"
#include "model/fitted_line.h"
#include "tests/plot/example_plot.h"

namespace quillon {
namespace {

class PainterCanvasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "painter_canvas_tests";
        static char* argv[] = {name, nullptr};
        if (QGuiApplication::instance() == nullptr) app_ = std::make_unique<QGuiApplication>(argc, argv);
    }

    // Before static destruction, while Qt's own globals still exist.
    static void TearDownTestSuite() { app_.reset(); }

    // The example with its second point corrected and an equal-variance line
    // z_h = z_f + 1.1, which runs from (360, 496) to (816, 40).
    QImage Render() {
        QImage image(testing::kExampleWidth, testing::kExampleHeight, QImage::Format_RGB32);
        image.fill(Qt::gray);  // anything the surface step fails to clear stays grey
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        FitData data = testing::ExampleData();
        PlotFrame frame = PrepareSurface(canvas, kScreenStyle, image.width(), image.height());
        frame.EncloseDeviates(data);
        DrawAxes(canvas, kScreenStyle, frame);
        DrawDataPoints(canvas, frame, data, {false, false, true});
        SetLineIntercepts(data, 1.1L, 1.0L);
        DrawFittedLine(canvas, kScreenStyle, frame, data, BinormalVariant::Equal);
        DrawReport(canvas, kScreenStyle, frame,
                   MakeFitReport(FitEstimates{1.1L, 1, {0.3L, -0.2L}}, BinormalVariant::Equal, '.'), BinormalVariant::Equal);
        textHeight28_ = (canvas.SetFontHeight(28), canvas.TextHeight("1"));
        painter.end();
        return image;
    }

    static bool AnyPixelIn(const QImage& image, QRect box, QColor color) {
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                if (image.pixelColor(x, y) == color) return true;
            }
        }
        return false;
    }

    static bool AnyNonWhiteIn(const QImage& image, QRect box) {
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                if (image.pixelColor(x, y) != QColor(Qt::white)) return true;
            }
        }
        return false;
    }

    static inline std::unique_ptr<QGuiApplication> app_;
    int textHeight28_ = 0;
};

TEST_F(PainterCanvasTest, PaintsAxesPointsLineAndText) {
    const QImage image = Render();
    const QColor black(Qt::black), white(Qt::white), blue(Qt::blue), red(Qt::red);

    EXPECT_EQ(image.pixelColor(5, 795), white);   // cleared surface
    EXPECT_EQ(image.pixelColor(500, 520), black); // Z(f) axis
    EXPECT_EQ(image.pixelColor(500, 530), white);
    EXPECT_EQ(image.pixelColor(600, 600), black); // Z(h) axis
    EXPECT_EQ(image.pixelColor(360, 514), black); // tick at Z(f) = -1

    EXPECT_EQ(image.pixelColor(398, 394), blue);  // filled point
    EXPECT_EQ(image.pixelColor(661, 212), white); // hollow (corrected) point: empty inside
    EXPECT_TRUE(AnyPixelIn(image, QRect(654, 210, 3, 5), blue));  // ... with a blue rim

    EXPECT_EQ(image.pixelColor(588, 268), red);   // midpoint of the fitted line
    EXPECT_EQ(image.pixelColor(588, 240), white);

    // Text in its boxes: "Z(f)" right of (840, 488), the report below (720, 712).
    EXPECT_TRUE(AnyNonWhiteIn(image, QRect(840, 488, 40, 28)));
    EXPECT_TRUE(AnyPixelIn(image, QRect(720, 712, 200, 24), red));
    EXPECT_GT(textHeight28_, 20);
    EXPECT_LE(textHeight28_, 28);
}

}  // namespace
}  // namespace quillon
