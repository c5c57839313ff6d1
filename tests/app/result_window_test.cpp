// The result window: a calculation drawn into its kept picture, the invalid
// value message, and tables too long for the fits.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "analysis/plot/picture_layout.h"
#include "analysis/run/run_picture.h"
#include "app/roc_form.h"
#include "pictures/figure_file.h"
#include "toolkit/canvas/recording_canvas.h"
#include "toolkit/qt/painter_canvas.h"
#include "tests/app/gui_test_support.h"

namespace quillon::test {
namespace {

const CountTable kTwoRows = {{"10", "40", "35", "15"}, {"25", "25", "45", "5"}};
// Deviates of the two rows: rates 0.2 and 0.7, then 0.5 and 0.9.
constexpr double kZf[] = {-0.8416212335729143, 0.0};
constexpr double kZh[] = {0.5244005127080407, 1.2815515655446004};

// The screen mapping for a frame of -1..1 by -1..2 (span 3), computed here
// from the plot's centre and unit. These are the picture's centre and half
// its smaller side, unless the criterion lists would overlap the plot: then
// the plot stands in the column right of them.
struct ScreenMapping {
    explicit ScreenMapping(const QImage& picture, const FitData& data) : ScreenMapping(LayoutOf(picture, data)) {}
    explicit ScreenMapping(const PlotFrame& frame)
        : centerX(frame.CenterX),
          centerY(frame.CenterY),
          plotUnit(frame.PlotUnit),
          pixelsPerUnit(2 * plotUnit * 0.9 / 3) {}

    // Where the layout, measuring text as the window's picture does, puts the plot.
    static PlotFrame LayoutOf(const QImage& picture, const FitData& data) {
        QImage measuring(picture.size(), QImage::Format_RGB32);
        QPainter painter(&measuring);
        PainterCanvas canvas(painter);
        return LayOutPicture(canvas, kScreenStyle, picture.width(), picture.height(), data, {}).frame;
    }

    int X(double zf) const { return static_cast<int>(std::nearbyint(zf * pixelsPerUnit + centerX)); }
    int Y(double zh) const { return static_cast<int>(std::nearbyint(centerY - (zh - 0.5) * pixelsPerUnit)); }

    int centerX;
    int centerY;
    int plotUnit;
    double pixelsPerUnit;
};

// Whether a pixel of `color` lies within `radius` of (x, y).
bool ColorNear(const QImage& picture, int x, int y, QColor color, int radius = 1) {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (picture.pixelColor(x + dx, y + dy) == color) return true;
        }
    }
    return false;
}

bool ColorInBox(const QImage& picture, QRect box, QColor color) {
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (picture.pixelColor(x, y) == color) return true;
        }
    }
    return false;
}

CountTable RowsOf(int count) {
    CountTable rows;
    for (int i = 0; i < count; ++i) {
        rows.push_back(
            {std::to_string(10 + i), std::to_string(60 - i), std::to_string(40 + i), std::to_string(30 - i)});
    }
    return rows;
}

class ResultWindowTest : public ::testing::Test {
protected:
    TFROC& Calculate(const CountTable& rows) { return test::Calculate(form_, rows); }

    ShownMainForm shown_;
    TForm1& form_ = shown_.form;
    BoxRecorder boxes_;
};

TEST_F(ResultWindowTest, DrawsPointsAxesLinesAndReportsIntoTheKeptPicture) {
    TFROC& window = Calculate(kTwoRows);
    ASSERT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes()[0].text;
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("ROC（最尤法）"));
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(window.PrintButton->pos(), QPoint(0, 0));
    EXPECT_EQ(window.CloseButton->pos(), QPoint(window.width() - 75, 0));
    EXPECT_EQ(window.Image1->geometry(), QRect(0, 25, window.width(), window.height() - 25));

    const std::shared_ptr<const RunResult> run = window.LastRun();
    ASSERT_TRUE(run);
    ASSERT_TRUE(run->equalReport && run->unequalReport);
    EXPECT_EQ(run->equalReport->muLine.rfind("mu_s(e)    = ", 0), 0u);
    EXPECT_EQ(run->equalReport->sigmaLine, "sigma_s(eq) = 1");
    EXPECT_EQ(run->unequalReport->muLine.rfind("mu_s    = ", 0), 0u);
    EXPECT_EQ(run->unequalReport->sigmaLine.rfind("sigma_s = ", 0), 0u);
    ASSERT_EQ(run->unequalReport->criterionLines.size(), 2u);
    EXPECT_EQ(run->unequalReport->criterionLines[1].rfind("Lambda[2] = ", 0), 0u);

    const QImage picture = *window.Image1->Picture();
    ASSERT_EQ(picture.size(), window.Image1->size());
    const ScreenMapping map(picture, run->data);
    // The unequal-variance line passes through both points: the discs show
    // around it.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(ColorNear(picture, map.X(kZf[i]), map.Y(kZh[i]), QColor(Qt::blue), 2)) << "point " << i + 1;
    }
    EXPECT_EQ(picture.pixelColor(map.X(0.75), map.Y(0)), QColor(Qt::black)) << "Z(f) axis";
    EXPECT_EQ(picture.pixelColor(map.X(0), map.Y(1.5)), QColor(Qt::black)) << "Z(h) axis";
    EXPECT_EQ(picture.pixelColor(map.X(-1) - 3, map.Y(0)), QColor(Qt::white)) << "left of the frame";
    // The equal-variance line z_h = z_f + mu_s, red.
    const double muEq = static_cast<double>(run->equal->muS);
    EXPECT_TRUE(ColorNear(picture, map.X(-0.5), map.Y(-0.5 + muEq), QColor(Qt::red)));
    // The black report at (MapX(0.5), MapY(-0.5)), the red one 3 heights below.
    const int h = static_cast<int>(std::nearbyint(map.plotUnit * 0.06));
    const QPoint anchor(map.X(0.5), map.Y(-0.5));
    EXPECT_TRUE(ColorInBox(picture, QRect(anchor, QSize(4 * h, h)), QColor(Qt::black)));
    EXPECT_TRUE(ColorInBox(picture, QRect(anchor + QPoint(0, 3 * h), QSize(4 * h, h)), QColor(Qt::red)));
    EXPECT_FALSE(ColorInBox(picture, QRect(anchor + QPoint(0, 2 * h + 2), QSize(4 * h, h - 4)), QColor(Qt::red)))
        << "nothing red between the two reports";

    // Covering and repainting show the same picture; nothing redraws it.
    const QImage* kept = window.Image1->Picture().get();
    window.repaint();
    EXPECT_EQ(window.Image1->Picture().get(), kept);
    EXPECT_EQ(*window.Image1->Picture(), picture);
}

TEST_F(ResultWindowTest, TheFitsAccountStandsBelowTheEstimatesInTheReportsColours) {
    // One row: the unequal-variance model is not identifiable.
    TFROC& window = Calculate({{"20", "80", "60", "40"}});
    const std::shared_ptr<const RunResult> run = window.LastRun();
    ASSERT_TRUE(run && run->unequal);
    ASSERT_FALSE(run->warnings.empty());
    // What the window drew, recorded by the same routine at the picture's size.
    const QImage picture = *window.Image1->Picture();
    RecordingCanvas recorded;
    DrawRunPicture(recorded, kScreenStyle, picture.width(), picture.height(), *run);
    // The short line of the sentence, broken where the picture ends.
    const CanvasCall& line = recorded.TextStartingWith("Unequal variance:");
    EXPECT_EQ(line.state.fontColor, kBlack);
    // And on the picture itself: black text where that line begins, below
    // the red equal-variance estimates.
    const QRect start(line.x1, line.y1, 8 * line.state.fontHeight, line.state.fontHeight);
    EXPECT_TRUE(ColorInBox(picture, start, QColor(Qt::black)));
    const CanvasCall& sigmaEq = recorded.TextStartingWith("sigma_s(eq) = ");
    EXPECT_GT(line.y1, sigmaEq.y1);
    EXPECT_TRUE(ColorInBox(picture, QRect(sigmaEq.x1, sigmaEq.y1, 4 * sigmaEq.state.fontHeight,
                                          sigmaEq.state.fontHeight), QColor(Qt::red)));
}

TEST_F(ResultWindowTest, ReportUsesTheSystemDecimalSeparator) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TFROC& window = Calculate(kTwoRows);
    QLocale::setDefault(previous);
    const std::shared_ptr<const RunResult> run = window.LastRun();
    ASSERT_TRUE(run && run->unequalReport);
    const std::string& mu = run->unequalReport->muLine;
    EXPECT_NE(mu.find(','), std::string::npos) << mu;
    EXPECT_EQ(mu.find('.'), std::string::npos) << mu;
}

// 計算 checks the table before it opens a window; a window's own run still
// refuses a table that went bad (as its printing does).
TEST_F(ResultWindowTest, InvalidValueShowsTheMessageAndClosesTheWindow) {
    for (const CountTable& rows : {CountTable{{"10", "40", "1.5", "15"}}, CountTable{{"0", "0", "5", "5"}},
                                   CountTable{{"10", "40", "35", "15 "}}, CountTable{{"10", "", "35", "15"}}}) {
        EnterTable(form_, rows);
        TFROC window(form_);
        window.show();
        window.DrawROC();
        ASSERT_FALSE(boxes_.Boxes().empty());
        EXPECT_EQ(boxes_.Boxes().back().kind, BoxKind::Message);
        EXPECT_EQ(boxes_.Boxes().back().text.rfind("Invalid Value in the String Grid", 0), 0u);
        EXPECT_FALSE(window.isVisible());
        EXPECT_FALSE(window.LastRun());
    }
    EXPECT_EQ(boxes_.Boxes().size(), 4u);
}

TEST_F(ResultWindowTest, NineteenRowsDrawTheEqualVarianceFitThenShowTheRangeError) {
    TFROC& window = Calculate(RowsOf(19));
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].kind, BoxKind::Error);
    EXPECT_TRUE(window.isVisible());
    const std::shared_ptr<const RunResult> run = window.LastRun();
    ASSERT_TRUE(run);
    EXPECT_TRUE(run->equalReport);
    EXPECT_FALSE(run->unequalReport);
    EXPECT_EQ(run->error->kind, RunErrorKind::TooManyRows);
    EXPECT_FALSE(window.StatisticsButton->isEnabled()) << "no unequal-variance fit, no statistics";
}

TEST_F(ResultWindowTest, TwentyRowsDrawOnlyAxesAndPointsThenShowTheRangeError) {
    TFROC& window = Calculate(RowsOf(20));
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].kind, BoxKind::Error);
    const std::shared_ptr<const RunResult> run = window.LastRun();
    ASSERT_TRUE(run);
    EXPECT_TRUE(run->drawingStarted);
    EXPECT_FALSE(run->equalReport);
    EXPECT_EQ(run->error->kind, RunErrorKind::TooManyRows);
    const QImage picture = *window.Image1->Picture();
    EXPECT_TRUE(ColorInBox(picture, picture.rect(), QColor(Qt::blue)));
    EXPECT_FALSE(ColorInBox(picture, picture.rect(), QColor(Qt::red)));
}

TEST_F(ResultWindowTest, CloseBoxHidesTheWindowAndReleasesItsRun) {
    TFROC& window = Calculate(kTwoRows);
    ASSERT_TRUE(window.LastRun());
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.LastRun());
    EXPECT_TRUE(form_.isVisible());
}

TEST_F(ResultWindowTest, CloseButtonEndsTheProgramByClosingTheMainWindow) {
    TFROC& window = Calculate(kTwoRows);
    ClickInNextBox(QString::fromUtf8("保存しない"));
    QTest::mouseClick(window.CloseButton, Qt::LeftButton);
    EXPECT_FALSE(form_.isVisible());
}

TEST_F(ResultWindowTest, SavePictureWritesTheRunsFigureInTheFormatOfTheEnding) {
    TFROC& window = Calculate(kTwoRows);
    ASSERT_TRUE(window.SavePictureButton->isEnabled());
    const QTemporaryDir folder;
    std::optional<QString> answer;
    window.SetSaveFileChooser([&](const SaveFileRequest& request) {
        EXPECT_EQ(request.caption, QString::fromUtf8("図を保存"));
        return answer;
    });
    const struct {
        const char* answer;
        const char* written;
        QByteArray magic;
    } cases[] = {{"roc", "roc.png", "\x89PNG"}, {"roc.svg", "roc.svg", "<?xml"}, {"roc.pdf", "roc.pdf", "%PDF"}};
    for (const auto& c : cases) {
        answer = folder.filePath(QString::fromUtf8(c.answer));
        QTest::mouseClick(window.SavePictureButton, Qt::LeftButton);
        QFile file(folder.filePath(QString::fromUtf8(c.written)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.written;
        EXPECT_TRUE(file.readAll().startsWith(c.magic)) << c.written;
    }
    // A figure at a paper's size, whatever the window's, with the run's points.
    const QImage saved(folder.filePath(QStringLiteral("roc.png")));
    EXPECT_EQ(saved.size(), QSize(FigureSidePixels(), FigureSidePixels()));
    EXPECT_NE(saved.size(), window.Image1->size());
    EXPECT_TRUE(ColorInBox(saved, saved.rect(), QColor(Qt::blue)));
    // A cancelled dialog writes nothing.
    answer.reset();
    QTest::mouseClick(window.SavePictureButton, Qt::LeftButton);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(ResultWindowTest, CtrlWClosesOnlyTheResultWindow) {
    TFROC& window = Calculate(kTwoRows);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.LastRun());
    EXPECT_TRUE(form_.isVisible());
}

}  // namespace
}  // namespace quillon::test
