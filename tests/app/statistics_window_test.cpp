/*
 * Checks the statistics window against fixed example counts and statistics: the text of its table,
 * the picture it keeps, what it copies and saves, and how wide it opens. The fixture replaces the
 * message boxes and the save dialog by functions that record each call, so no test waits for a
 * user. A saving test first sets the file name to answer with, then clicks a button, then reads
 * the file back from a temporary folder. An empty list of boxes at the end means that nothing was
 * reported to the user.
 */
#include "app/statistics_window.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "analysis/statistics_table/glance_table.h"
#include "pictures/figure_file.h"
#include "pictures/picture_file.h"
#include "tests/statistics_table/statistics_example.h"
#include "tests/support/qt_application.h"
#include "tests/support/temporary_folder.h"
#include "toolkit/qt/message_boxes.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

class StatisticsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A widget can be built only once the application object exists, so the window is an
        // optional filled here and not a plain member.
        testing::EnsureApplication();
        // The answerer is shared by the whole program and this one captures the fixture, so the
        // earlier one is kept and put back in TearDown.
        previousBoxes_ = SetBoxAnswerer([this](BoxKind kind, const QString& text) {
            boxes_.push_back({kind, text.toStdString()});
        });
        // The comma is the decimal sign of the table and the clipboard text; the CSV file keeps
        // the point.
        window_.emplace(testing::ExampleCounts(), testing::ExampleStatistics(), ',');
        // Every save dialog is answered with the next name, or cancelled.
        window_->SetSaveFileChooser([this](const SaveFileRequest& request) -> std::optional<QString> {
            requests_.push_back(request.filter.toStdString());
            if (!answer_) return std::nullopt;
            return QString::fromStdString(*answer_);
        });
    }
    void TearDown() override {
        // The window goes first, while the answerer that serves its boxes is still in place.
        window_.reset();
        SetBoxAnswerer(previousBoxes_);
    }

    // The name stays in force until the next call, so a test that saves twice under different
    // names calls this before each click.
    void AnswerWith(const fs::path& path) { answer_ = path.string(); }

    struct Box {
        BoxKind kind;
        std::string text;
    };

    TemporaryFolder folder_{"quillon-statistics"};
    std::optional<StatisticsWindow> window_;
    // Empty until AnswerWith is called, which the chooser reports as a cancelled dialog.
    std::optional<std::string> answer_;
    std::vector<std::string> requests_;
    std::vector<Box> boxes_;
    BoxAnswerer previousBoxes_;
};

TEST_F(StatisticsWindowTest, TableShowsBothModelsInTheLocaleFormat) {
    window_->show();
    const QTableWidget& grid = *window_->StatisticsGrid;
    // A column per model with the estimate and its profile-likelihood
    // interval, the standard error beside it.
    EXPECT_EQ(grid.columnCount(), 1 + kGlanceColumnsPerSet);
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), QStringLiteral("Equal variance"));
    EXPECT_EQ(grid.horizontalHeaderItem(2)->text(), QStringLiteral("Equal variance\nSE"));
    EXPECT_EQ(grid.horizontalHeaderItem(1 + kGlanceColumnsPerModel)->text(), QStringLiteral("Unequal variance"));
    EXPECT_EQ(grid.item(0, 0)->text(), QStringLiteral("mu_s"));
    // Numbers are cut to four decimals and not padded: 1.23456789 shows as 1,2346, its interval
    // from 1.04706789 to 1.54706789 as [1,0471, 1,5471], and 0.125 stays 0,125. Within the
    // brackets a comma followed by a space parts the two ends.
    EXPECT_EQ(grid.item(0, 1)->text(), QStringLiteral("1,2346 [1,0471, 1,5471]"));
    EXPECT_EQ(grid.item(0, 2)->text(), QStringLiteral("0,125"));
    // The standard error of the unequal-variance model: with two columns per model this is column
    // 1 + 2 + 1 = 4.
    EXPECT_EQ(grid.item(0, 1 + kGlanceColumnsPerModel + 1)->text(), QStringLiteral("not estimable"));
    // The warning runs over the columns of its set.
    const int last = grid.rowCount() - 1;
    EXPECT_EQ(grid.item(last, 0)->text(), QStringLiteral("Warning"));
    EXPECT_EQ(grid.columnSpan(last, 1), kGlanceColumnsPerSet);
    EXPECT_TRUE(window_->TestLabel->text().contains(QStringLiteral("Likelihood-ratio test")));
    EXPECT_TRUE(window_->TestLabel->text().contains(QString::fromUtf8(testing::kFloorWarning)));
    EXPECT_FALSE(window_->NoteLabel->isVisibleTo(window_.operator->()));
}

TEST_F(StatisticsWindowTest, ChiSquaredIsDrawnAsOneSymbolAndLambdaSpeltAsInTheReport) {
    const QTableWidget& grid = *window_->StatisticsGrid;
    const QFontMetrics metrics(grid.font());
    // A full-width χ, as Japanese fonts draw it, is twice as wide as an x.
    EXPECT_LT(metrics.horizontalAdvance(QString::fromUtf8("χ")), 1.5 * metrics.horizontalAdvance(QStringLiteral("x")));
    EXPECT_TRUE(metrics.inFont(QChar(0x00B2))) << "the superscript two";
    bool lambda = false;
    for (int r = 0; r < grid.rowCount(); ++r) {
        const QString label = grid.item(r, 0)->text();
        EXPECT_FALSE(label.startsWith(QStringLiteral("lambda"))) << label.toStdString();
        // Remembers that the row was met; the check on the spelling alone would also pass on a
        // table without it.
        lambda = lambda || label == QStringLiteral("Lambda[1]");
    }
    EXPECT_TRUE(lambda);
}

TEST_F(StatisticsWindowTest, PictureIsKept) {
    const QImage& picture = window_->Picture();
    ASSERT_EQ(picture.size(), QSize(StatisticsWindow::kPictureSide, StatisticsWindow::kPictureSide));
    // Row 1 (f = 0.2, h = 0.8) at pixel (156, 156) of the 600-pixel square picture.
    EXPECT_EQ(picture.pixelColor(156, 156), QColor(Qt::blue));
}

TEST_F(StatisticsWindowTest, CopyPutsTabSeparatedTextOnTheClipboard) {
    // Text left by an earlier copy must not be able to satisfy the checks.
    QGuiApplication::clipboard()->clear();
    window_->CopyButton->click();
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    // Finding the text at position 0 with rfind limited to 0 tests for a prefix without searching
    // the rest.
    EXPECT_EQ(text.rfind("Statistic\tEqual variance\t", 0), 0u);
    // Here the estimate stands alone in its cell, without the bracketed interval that the grid
    // shows beside it.
    EXPECT_NE(text.find("\nmu_s\t1,2346\t0,125\t"), std::string::npos);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(StatisticsWindowTest, SaveTableWritesCsvWithThePointAndTheEnding) {
    // The name has no ending, so the window has to add .csv itself.
    AnswerWith(folder_ / "table");
    window_->SaveTableButton->click();
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0], "CSV (*.csv)");
    const std::string csv = FileContents(folder_ / "table.csv");
    EXPECT_EQ(csv.rfind("Statistic,Equal variance,Equal variance SE,", 0), 0u);
    // Every digit a spreadsheet keeps, and no word where a value is fixed.
    EXPECT_NE(csv.find("\r\nmu_s,1.23456789,0.125,0.98456789,1.48456789,1.04706789,1.54706789,2.5,not estimable,"),
              std::string::npos)
        << csv;
    // The equal-variance model fixes sigma_s at 1, so the five fields after it are empty: the
    // standard error and the two ends of each of two intervals. The other model gives 0.001, three
    // values that are not estimable, and a second interval from open to 0.5.
    EXPECT_NE(csv.find("\r\nsigma_s,1,,,,,,0.001,not estimable,not estimable,not estimable,open,0.5\r\n"),
              std::string::npos)
        << csv;
    EXPECT_EQ(csv.find("fixed"), std::string::npos);
    // The warning is enclosed in quotes, so that a comma in its text would not start a new field.
    EXPECT_NE(csv.find("\r\nWarning,\"" + std::string(testing::kFloorWarning) + "\","), std::string::npos);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(StatisticsWindowTest, CancelledSaveWritesNothing) {
    // No answer has been set, so both dialogs count as cancelled. The two recorded requests show
    // that the buttons did ask.
    window_->SaveTableButton->click();
    window_->SavePictureButton->click();
    EXPECT_EQ(requests_.size(), 2u);
    EXPECT_TRUE(fs::is_empty(folder_.path()));
    EXPECT_TRUE(boxes_.empty());
}

// The name given in the dialog, the name the file should then have, and the first bytes that
// identify its format.
struct PictureCase {
    const char* answer;
    const char* written;
    std::string magic;
};

TEST_F(StatisticsWindowTest, SavePictureWritesTheFormatOfTheEnding) {
    const PictureCase cases[] = {{"roc.png", "roc.png", std::string("\x89PNG\r\n\x1a\n", 8)},
                                 {"roc.svg", "roc.svg", "<?xml"},
                                 {"roc.pdf", "roc.pdf", "%PDF-"},
                                 {"plain", "plain.png", std::string("\x89PNG", 4)}};
    for (const PictureCase& c : cases) {
        // A Qt set-up without SVG support cannot write this case, so it is passed over instead of
        // failing.
        if (PictureFormatOf(c.answer) == PictureFormat::Svg && !SvgPicturesAvailable()) continue;
        AnswerWith(folder_ / c.answer);
        window_->SavePictureButton->click();
        const std::string bytes = FileContents(folder_ / c.written);
        // A file shorter than the expected bytes gives a shorter substring and so fails too.
        EXPECT_EQ(bytes.substr(0, c.magic.size()), c.magic) << c.answer;
    }
    EXPECT_TRUE(boxes_.empty());
}

// 図を保存 writes the probability ROC as a figure for a paper, as the result
// window's does: 12 × 12 cm, 1417 pixels at 300 dpi in a PNG, 340 points in a PDF.
TEST_F(StatisticsWindowTest, SavePictureWritesAFigureOfAPapersSize) {
    AnswerWith(folder_ / "roc.png");
    window_->SavePictureButton->click();
    const QImage png(QString::fromStdString((folder_ / "roc.png").string()));
    // 12 / 2.54 × 300 = 1417.3, hence 1417 whole pixels.
    EXPECT_EQ(png.size(), QSize(FigureSidePixels(), FigureSidePixels()));
    // The image stores whole dots per metre: 300 dpi is 11811.02, kept as 11811, which comes back
    // as 299.9995. The tolerance covers that rounding.
    EXPECT_NEAR(png.dotsPerMeterX() * 0.0254, kFigureDotsPerInch, 0.5);

    AnswerWith(folder_ / "roc.pdf");
    window_->SavePictureButton->click();
    const std::string pdf = FileContents(folder_ / "roc.pdf");
    // The matches point into pdf, so that string must outlive them.
    std::smatch box;
    ASSERT_TRUE(std::regex_search(pdf, box, std::regex(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])")));
    // 12 × 72 / 2.54 = 340.16 points, so a page rounded to 340 is within the tolerance.
    EXPECT_NEAR(std::stod(box[1]), kFigureSideCentimetres * 72 / 2.54, 0.5);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(StatisticsWindowTest, FailedSaveIsShownInTheErrorBox) {
    // The folder "missing" does not exist, so the write fails; the later check shows that the
    // window does not create it either.
    AnswerWith(folder_ / "missing/table.csv");
    window_->SaveTableButton->click();
    // This fails for another reason: the ending names no supported format, and the message lists
    // those that are.
    AnswerWith(folder_ / "roc.gif");
    window_->SavePictureButton->click();
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[0].kind, BoxKind::Error);
    EXPECT_NE(boxes_[1].text.find(".png, .svg or .pdf"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(folder_.path()));
}

TEST_F(StatisticsWindowTest, NoteOfASecondAnalysisIsShown) {
    StatisticsContent content{testing::ExampleCounts(),
                              {{kConditionsTitle, testing::ExampleStatistics()}, {kRatingTitle, testing::ExampleStatistics()}},
                              Words("The rating analysis applies to one rating experiment."),
                              {}};
    StatisticsWindow window(content, '.');
    window.show();
    EXPECT_TRUE(window.NoteLabel->isVisible());
    EXPECT_EQ(window.StatisticsGrid->columnCount(), 1 + 2 * kGlanceColumnsPerSet);
    // With two analyses the test's text also carries the title of its analysis, which a window
    // with one leaves out.
    EXPECT_TRUE(window.TestLabel->text().startsWith(QStringLiteral("Conditions: Likelihood-ratio test")));
    // Headings on lines of their own (analysis, model, column) keep the
    // columns about as narrow as their numbers.
    const QTableWidget& grid = *window.StatisticsGrid;
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), QStringLiteral("Conditions:\nequal variance"));
    EXPECT_EQ(grid.horizontalHeaderItem(2)->text(), QStringLiteral("Conditions:\nequal variance\nSE"));
    // Column 1 + 4 + 2 = 7, past the label, the whole first set and the first model of the second;
    // its standard error is column 8.
    EXPECT_EQ(grid.horizontalHeaderItem(1 + kGlanceColumnsPerSet + kGlanceColumnsPerModel)->text(),
              QStringLiteral("Rating:\nunequal variance"));
    EXPECT_EQ(grid.horizontalHeaderItem(1 + kGlanceColumnsPerSet + kGlanceColumnsPerModel + 1)->text(),
              QStringLiteral("Rating:\nunequal variance\nSE"));
}

TEST_F(StatisticsWindowTest, OpensWideEnoughForEveryColumnBesideThePictureAsFarAsTheScreenAllows) {
    window_->show();
    const QTableWidget& grid = *window_->StatisticsGrid;
    const int screenWidth = window_->screen()->availableGeometry().width();
    EXPECT_LE(window_->width(), screenWidth);
    // Compares the width the table has for its columns with the sum of their widths; less room
    // means sideways scrolling. That is accepted only where the window already fills the screen's
    // available width.
    const bool everyColumnShows = grid.viewport()->width() >= grid.horizontalHeader()->length();
    EXPECT_TRUE(everyColumnShows || window_->width() == screenWidth)
        << "table " << grid.horizontalHeader()->length() << ", shown " << grid.viewport()->width() << ", window "
        << window_->width() << ", screen " << screenWidth;
}

// At its default size the window shows both models' figures without
// sideways scrolling on a screen 1366 pixels wide (the commonest laptop's):
// the table's columns and the picture beside them.
TEST_F(StatisticsWindowTest, BothModelsFitBesideThePictureOnA1366PixelScreen) {
    window_->show();
    const QTableWidget& grid = *window_->StatisticsGrid;
    // The columns, the frame on both sides and room for a vertical scroll bar, whether or not one
    // is showing. Beside a 600-pixel picture this may come to 766 pixels at most.
    const int table = grid.horizontalHeader()->length() + 2 * grid.frameWidth() +
                      grid.verticalScrollBar()->sizeHint().width();
    EXPECT_LE(table + StatisticsWindow::kPictureSide, 1366) << "table " << table;
}

TEST_F(StatisticsWindowTest, CloseButtonClosesTheWindow) {
    window_->show();
    window_->CloseButton->click();
    EXPECT_FALSE(window_->isVisible());
}

}  // namespace
}  // namespace quillon
