// Printing from the result window to a PDF file, through the print dialog.

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>

#include "app/roc_form.h"
#include "tests/app/gui_test_support.h"

namespace quillon::test {
namespace {

class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnterTable(form_, {{"10", "40", "35", "15"}, {"25", "25", "45", "5"}});
        QTest::mouseClick(form_.CalcButton, Qt::LeftButton);
        window_ = form_.FROC();
        // Stops here when there is no window, since the next lines use the pointer; a fatal
        // failure in SetUp also skips the test body.
        ASSERT_TRUE(window_ && window_->LastRun());
        window_->Printer().setOutputFormat(QPrinter::PdfFormat);
        window_->Printer().setOutputFileName(pdfPath_);
    }

    void Print(bool accept) { PrintThroughDialog(*window_, accept); }

    // The page's text as pdftotext reads it.
    QString PdfText() const { return test::PdfText(pdfPath_); }

    // The order matters: the path is built from the folder and form_ refers into shown_, so each
    // must follow what it uses. The folder is destroyed last, after the windows.
    QTemporaryDir folder_;
    const QString pdfPath_ = folder_.filePath(QStringLiteral("page.pdf"));
    ShownMainForm shown_;
    TForm1& form_ = shown_.form;
    BoxRecorder boxes_;
    TFROC* window_ = nullptr;
};

TEST_F(PrintingTest, PrintsTheRepeatedRunOfTheEditedTableOnOnePage) {
    // Holding the pointer keeps the run alive, so a later run cannot reuse its address and look
    // the same in the comparison at the end.
    const std::shared_ptr<const RunResult> screenRun = window_->LastRun();
    // One row more than the run on screen, so "Lambda[3]" on the page can come only from a new
    // run.
    EnterTable(form_, {{"10", "40", "35", "15"}, {"25", "25", "45", "5"}, {"5", "45", "30", "20"}});
    Print(true);
    // The text after << is evaluated only on failure, when there is a first box to read.
    ASSERT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes()[0].text;

    QFile pdf(pdfPath_);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The line end is part of the pattern, so the "/Type /Pages" entry of the page tree is not
    // counted.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 1) << "one page";
    const QString text = PdfText();
    EXPECT_TRUE(text.contains("Lambda[3]")) << "the edited table's third row";
    EXPECT_TRUE(text.contains("sigma_s(eq)"));
    EXPECT_TRUE(text.contains("Z(f)"));
    // The window keeps the picture and the results of its own run.
    EXPECT_EQ(window_->LastRun(), screenRun);
}

TEST_F(PrintingTest, CancellingPrintsNothingAndRunsNoFit) {
    const std::shared_ptr<const RunResult> screenRun = window_->LastRun();
    bool fitRan = false;
    // Armed before printing, so a fit that showed its progress window while events were processed
    // would set the flag.
    DuringFit([&] { fitRan = true; });
    Print(false);
    EXPECT_FALSE(QFile::exists(pdfPath_));
    EXPECT_FALSE(fitRan);
    EXPECT_EQ(window_->LastRun(), screenRun);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(PrintingTest, RunThatStopsPartWayPrintsWhatItDrewAndWhy) {
    CountTable nineteen;
    // All 19 rows hold valid counts, the third running from 30 to 48, so the run gets past the
    // table check.
    for (int i = 0; i < 19; ++i) nineteen.push_back({"20", "30", std::to_string(30 + i), "20"});
    EnterTable(form_, nineteen);
    Print(true);
    EXPECT_TRUE(boxes_.Boxes().empty()) << "the page says why";
    ASSERT_TRUE(QFile::exists(pdfPath_));
    const QString text = PdfText();
    EXPECT_TRUE(text.contains("sigma_s(eq)")) << "the equal-variance fit it drew";
    // The reason for stopping goes on the page itself, so no box is expected.
    EXPECT_TRUE(text.contains("The unequal-variance fit takes")) << text.toStdString();
    EXPECT_TRUE(window_->isVisible());
}

TEST_F(PrintingTest, PageCarriesAHeadingAndTheFitsAccount) {
    // One row: the unequal-variance model is not identifiable.
    EnterTable(form_, {{"20", "80", "60", "40"}});
    Print(true);
    ASSERT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes()[0].text;
    const QString text = PdfText();
    EXPECT_TRUE(text.contains("unsaved table")) << text.toStdString();
    EXPECT_TRUE(text.contains(QDate::currentDate().toString(Qt::ISODate)));
    EXPECT_TRUE(text.contains("not identifiable"));

    // A loaded table's page names its file.
    const QString file = folder_.filePath(QStringLiteral("mine.csv"));
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("20,80,60,40\r\n10,90,45,55\r\n");
    // Closing writes the buffered bytes out before the form reads the file.
    csv.close();
    form_.LoadFile(file.toStdString());
    // Prints to the same path again, so the text read next is that of the second page.
    Print(true);
    EXPECT_TRUE(PdfText().contains(file));
}

TEST_F(PrintingTest, InvalidTableShowsTheMessageKeepsTheWindowAndPrintsNothing) {
    // An empty cell is as invalid as a wrong number.
    EnterTable(form_, {{"10", "", "35", "15"}});
    Print(true);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].kind, BoxKind::Message);
    EXPECT_EQ(boxes_.Boxes()[0].text.rfind("Invalid Value in the String Grid", 0), 0u);
    EXPECT_TRUE(window_->isVisible()) << "the window still shows its own run";
    // The earlier run must survive the refused one.
    EXPECT_TRUE(window_->LastRun());
    EXPECT_FALSE(QFile::exists(pdfPath_));
}

TEST_F(PrintingTest, CtrlPOpensThePrintDialog) {
    bool asked = false;
    AnswerNextDialog<QPrintDialog>([&](QPrintDialog& dialog) {
        asked = true;
        dialog.reject();
    });
    window_->activateWindow();
    // A shortcut reaches a window only while it is active, so the key press has to wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
    QTest::keyClick(window_, Qt::Key_P, Qt::ControlModifier);
    // The dialog blocks inside the key press, so the answer has already run by this line.
    EXPECT_TRUE(asked);
}

}  // namespace
}  // namespace quillon::test
