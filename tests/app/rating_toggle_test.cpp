// The result window's rating toggle: offered for rating data only; down, the
// picture, the page, the figure and Copy show the rating analysis, up the
// conditions analysis again, the rating fits made once for it and the
// statistics window.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "analysis/rating/rating_analysis.h"
#include "analysis/rating/rating_run.h"
#include "analysis/run/run_picture.h"
#include "analysis/run/table_reading.h"
#include "app/roc_form.h"
#include "app/statistics_window.h"
#include "pictures/figure_file.h"
#include "tests/app/gui_test_support.h"
#include "toolkit/qt/painter_canvas.h"

namespace quillon::test {
namespace {

// The trials of kRatingTable with a fifth, laxer criterion above the others.
const CountTable kFiveCriteria = {{"45", "15", "48", "2"},  {"30", "30", "45", "5"}, {"11", "49", "39", "11"},
                                  {"3", "57", "34", "16"}, {"1", "59", "22", "28"}};

// `run` drawn as the window draws it, on a picture of `size`.
QImage DrawnAt(QSize size, const RunResult& run) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    PainterCanvas canvas(painter);
    DrawRunPicture(canvas, kScreenStyle, size.width(), size.height(), run);
    return picture;
}

const QImage& Shown(const TFROC& window) { return *window.Image1->Picture(); }

class RatingToggleTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<StatisticsWindow*>(window)) window->close();
        }
    }

    void Toggle(TFROC& window) { QTest::mouseClick(window.RatingButton, Qt::LeftButton); }

    QStringList CopiedLines(TFROC& window) {
        QGuiApplication::clipboard()->clear();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    }

    // The figure 図を保存 writes, read back.
    QImage SavedFigure(TFROC& window, const QString& name) {
        const QString path = folder_.filePath(name);
        window.SetSaveFileChooser([path](const SaveFileRequest&) { return std::optional<QString>(path); });
        QTest::mouseClick(window.SavePictureButton, Qt::LeftButton);
        return QImage(path);
    }

    QImage FigureOf(const RunResult& run, const QString& name) {
        const QString path = folder_.filePath(name);
        WriteFigureFile(path.toStdString(), run);
        return QImage(path);
    }

    QTemporaryDir folder_;
    ShownMainForm shown_;
    TForm1& form_ = shown_.form;
    BoxRecorder boxes_;
};

TEST_F(RatingToggleTest, IsOfferedForRatingDataOnceBothFitsAreMade) {
    TFROC unrun(form_);
    EXPECT_EQ(unrun.RatingButton->text(), QString::fromUtf8("評　定"));
    EXPECT_TRUE(unrun.RatingButton->isCheckable());
    EXPECT_FALSE(unrun.RatingButton->isEnabled());

    EXPECT_FALSE(Calculate(form_, kConditionsTable).RatingButton->isEnabled());

    EnterTable(form_, kRatingTable);
    bool enabledDuringFit = true;
    DuringFit([&] { enabledDuringFit = form_.FROC()->RatingButton->isEnabled(); });
    QTest::mouseClick(form_.CalcButton, Qt::LeftButton);
    TFROC& window = *form_.FROC();
    EXPECT_FALSE(enabledDuringFit);
    EXPECT_TRUE(window.RatingButton->isEnabled());
    EXPECT_FALSE(window.RatingButton->isChecked());
    EXPECT_EQ(window.ShownRun(), window.LastRun());
    const QRect figure = window.SavePictureButton->geometry();
    EXPECT_EQ(window.RatingButton->geometry(), QRect(figure.right() + 1, 0, 75, 25));
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(RatingToggleTest, ThePictureShowsTheRatingAnalysisWhileDownFittedOnce) {
    TFROC& window = Calculate(form_, kRatingTable);
    const std::shared_ptr<const RunResult> conditions = window.LastRun();
    ASSERT_TRUE(conditions);
    const QImage conditionsPicture = Shown(window);
    ProgressWindowCounter fits;

    Toggle(window);
    EXPECT_EQ(fits.shown, 2) << "the equal- and unequal-variance rating fits";
    ASSERT_TRUE(window.RatingButton->isChecked());
    const std::shared_ptr<const RunResult> rating = window.ShownRun();
    ASSERT_TRUE(rating && rating != conditions);
    EXPECT_EQ(window.LastRun(), conditions);
    ASSERT_FALSE(rating->notes.empty());
    EXPECT_EQ(English(rating->notes.front()), kRatingAnalysisName.english);
    // The rating analysis's estimates, not the conditions analysis's.
    const RatingOutcome expected = AnalyseRating(conditions->data, {}, {});
    ASSERT_TRUE(expected.analysis);
    ASSERT_TRUE(rating->equal && rating->unequal);
    EXPECT_NEAR(static_cast<double>(rating->unequal->muS), static_cast<double>(expected.analysis->unequal.muS), 1e-9);
    EXPECT_NEAR(static_cast<double>(rating->unequal->sigmaS), static_cast<double>(expected.analysis->unequal.sigmaS),
                1e-9);
    EXPECT_NEAR(static_cast<double>(rating->equal->muS), static_cast<double>(expected.analysis->equal.muS), 1e-9);
    EXPECT_GT(std::fabs(static_cast<double>(rating->unequal->muS - conditions->unequal->muS)), 0.01);

    EXPECT_EQ(Shown(window), DrawnAt(Shown(window).size(), *rating));
    EXPECT_NE(Shown(window), conditionsPicture);
    // Drawn again for a new size, it is still the rating analysis.
    window.showNormal();
    window.resize(700, 500);
    QCoreApplication::processEvents();
    ASSERT_EQ(Shown(window).size(), window.Image1->size());
    EXPECT_EQ(Shown(window), DrawnAt(Shown(window).size(), *rating));

    // Up, the conditions analysis again; down again, without another fit.
    Toggle(window);
    EXPECT_EQ(window.ShownRun(), conditions);
    EXPECT_EQ(Shown(window), DrawnAt(Shown(window).size(), *conditions));
    Toggle(window);
    EXPECT_EQ(window.ShownRun(), rating);
    // Nor does the statistics window fit the rating analysis again.
    QTest::mouseClick(window.StatisticsButton, Qt::LeftButton);
    EXPECT_EQ(fits.shown, 2);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(RatingToggleTest, CopyAndTheFigureFollowWhatIsShown) {
    TFROC& window = Calculate(form_, kRatingTable);
    const RunResult& conditions = *window.LastRun();
    EXPECT_EQ(CopiedLines(window).front(), QStringLiteral("\tEqual variance\tUnequal variance"));
    EXPECT_EQ(SavedFigure(window, QStringLiteral("conditions.png")), FigureOf(conditions, "expected-conditions.png"));

    Toggle(window);
    const RunResult& rating = *window.ShownRun();
    const QStringList lines = CopiedLines(window);
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QString::fromUtf8(kRatingAnalysisName.english));
    EXPECT_EQ(lines[1], QStringLiteral("\tEqual variance\tUnequal variance"));
    EXPECT_TRUE(QString::fromStdString(rating.unequalReport->muLine).endsWith(lines[2].section(QLatin1Char('\t'), 2)))
        << lines[2].toStdString();
    const QImage ratingFigure = SavedFigure(window, QStringLiteral("rating.png"));
    EXPECT_EQ(ratingFigure, FigureOf(rating, "expected-rating.png"));
    EXPECT_NE(ratingFigure, FigureOf(conditions, "expected-conditions.png"));

    Toggle(window);
    EXPECT_EQ(CopiedLines(window).front(), QStringLiteral("\tEqual variance\tUnequal variance"));
    EXPECT_EQ(SavedFigure(window, QStringLiteral("up.png")), FigureOf(conditions, "expected-conditions.png"));
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(RatingToggleTest, ThePageShowsTheRatingAnalysisOfTheTableAsItIsWhenPressed) {
    TFROC& window = Calculate(form_, kRatingTable);
    const QString pdf = folder_.filePath(QStringLiteral("page.pdf"));
    window.Printer().setOutputFormat(QPrinter::PdfFormat);
    window.Printer().setOutputFileName(pdf);
    Toggle(window);

    // A fifth criterion typed after the calculation is on the page.
    EnterTable(form_, kFiveCriteria);
    PrintThroughDialog(window, true);
    ASSERT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes()[0].text;
    const QString page = PdfText(pdf);
    EXPECT_TRUE(page.contains(QStringLiteral("Rating analysis"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Lambda[5]")));
    EXPECT_TRUE(page.contains(QStringLiteral("unsaved table")));
    FitData typed;
    ReadCountTable(kFiveCriteria, typed);
    const RatingOutcome fifth = AnalyseRating(typed, {}, {});
    ASSERT_TRUE(fifth.analysis);
    const std::string sigma = MakeFitReport(fifth.analysis->unequal, BinormalVariant::Unequal, '.').sigmaLine;
    EXPECT_TRUE(page.contains(QString::fromStdString(sigma.substr(sigma.find(" = ") + 3)))) << sigma;

    // A table that is no rating data any more prints nothing and says why.
    ASSERT_TRUE(QFile::remove(pdf));
    EnterTable(form_, kConditionsTable);
    PrintThroughDialog(window, true);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].kind, BoxKind::Message);
    EXPECT_EQ(boxes_.Boxes()[0].text.rfind("Not rating data: ", 0), 0u) << boxes_.Boxes()[0].text;
    EXPECT_FALSE(QFile::exists(pdf));

    // Up, the page is the conditions analysis's.
    Toggle(window);
    PrintThroughDialog(window, true);
    const QString conditionsPage = PdfText(pdf);
    EXPECT_TRUE(conditionsPage.contains(QStringLiteral("sigma_s(eq)")));
    EXPECT_FALSE(conditionsPage.contains(QStringLiteral("Rating analysis")));
    EXPECT_EQ(window.ShownRun(), window.LastRun());
}

}  // namespace
}  // namespace quillon::test
