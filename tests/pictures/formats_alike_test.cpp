// One figure looks alike as PNG, PDF and SVG: its texts take the same room
// in each (measured on the PNG, on the PDF as pdftoppm renders it and on the
// SVG as Qt's renderer draws it). The SVG carries its text as the glyphs'
// outlines, so that no program sets it in a wider font of its own.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <string>

#include "pictures/picture_file.h"
#include "pictures/picture_format.h"
#include "tests/support/qt_application.h"
#include "tests/support/temporary_folder.h"

namespace quillon {
namespace {

constexpr int kSide = 1417;  // a paper's figure: 12 cm at 300 dpi
constexpr int kDotsPerInch = 300;
constexpr int kFontHeight = 60;
// The widest text a figure writes, where a wider font would reach the edge.
constexpr const char* kText = "sigma_s(eq) = 1.1764   mu_s    = -0.00088888";

// The bounds of the picture's dark pixels.
QRect DarkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

void DrawText(Canvas& canvas, int /*width*/, int /*height*/) {
    canvas.SetFontHeight(kFontHeight);
    canvas.SetFontColor(kBlack);
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.TextOut(100, 600, kText);
}

class FormatsAlikeTest : public ::testing::Test {
protected:
    void SetUp() override { testing::EnsureApplication(); }
    // The text figure written as `name`; its path.
    QString Written(const char* name) {
        WritePictureFile(folder_ / name, kSide, kSide, DrawText, kDotsPerInch);
        return QString::fromStdString((folder_ / name).string());
    }

    TemporaryFolder folder_{"quillon-formats"};
};

TEST_F(FormatsAlikeTest, TheTextTakesTheSameRoomInPngPdfAndSvg) {
    if (!SvgPicturesAvailable()) GTEST_SKIP() << "this build writes no SVG";
    const QImage png(Written("figure.png"));
    ASSERT_FALSE(png.isNull());
    const QRect inPng = DarkBounds(png);
    ASSERT_GT(inPng.width(), 1000) << "the text is drawn";

    const QString pdf = Written("figure.pdf");
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDotsPerInch),
                                               QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                               QString::fromStdString((folder_ / "pdf").string())});
    ASSERT_TRUE(render.waitForFinished(60000)) << "pdftoppm (poppler-utils) renders the PDF";
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    const QImage fromPdf(QString::fromStdString((folder_ / "pdf.png").string()));
    ASSERT_EQ(fromPdf.size(), png.size());

    QSvgRenderer svg(Written("figure.svg"));
    ASSERT_TRUE(svg.isValid());
    QImage fromSvg(png.size(), QImage::Format_RGB32);
    fromSvg.fill(Qt::white);
    QPainter painter(&fromSvg);
    svg.render(&painter);
    painter.end();

    // Two pixels either way: antialiasing and the renderers' rounding.
    for (const auto& [name, image] : {std::pair{"PDF", &fromPdf}, std::pair{"SVG", static_cast<const QImage*>(&fromSvg)}}) {
        const QRect bounds = DarkBounds(*image);
        SCOPED_TRACE(name);
        EXPECT_NEAR(bounds.left(), inPng.left(), 2);
        EXPECT_NEAR(bounds.right(), inPng.right(), 2);
        EXPECT_NEAR(bounds.top(), inPng.top(), 2);
        EXPECT_NEAR(bounds.bottom(), inPng.bottom(), 2);
    }
}

TEST_F(FormatsAlikeTest, TheSvgCarriesItsTextAsOutlines) {
    if (!SvgPicturesAvailable()) GTEST_SKIP() << "this build writes no SVG";
    QFile file(Written("figure.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    EXPECT_FALSE(svg.contains("<text")) << "no text for another program to set in a font of its own";
    EXPECT_TRUE(svg.contains("<path")) << "the glyphs' outlines";
}

}  // namespace
}  // namespace quillon
