// Windows that follow their size: the main table grows with its window and
// its buttons stay beside it; the result window draws its picture again for
// each size and keeps every button reachable; the statistics window keeps
// its table readable at its smallest. At the designed sizes the designed
// places hold.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>

#include "app/roc_form.h"
#include "app/statistics_window.h"
#include "tests/app/gui_test_support.h"

namespace quillon::test {
namespace {

// Resizes real, shown windows and compares the places of their controls and the pictures they draw
// with what the new size calls for. ResizeShown brings a window to a size and lets the events run,
// after which geometry can be read. The main form needs no calculation, while the result and
// statistics windows are reached through Calculate, whose last run also supplies the statistics
// window's data.
const CountTable kTwoRows = {{"10", "40", "35", "15"}, {"25", "25", "45", "5"}};

// A maximised window would not simply take the new size, hence showNormal first. Layout work that
// waits in the event queue is done before the caller measures.
void ResizeShown(QWidget& window, QSize size) {
    window.showNormal();
    window.resize(size);
    QCoreApplication::processEvents();
}

// The frame's share of a window's outer size.
QSize FrameOf(const QWidget& window) { return window.frameGeometry().size() - window.size(); }

// A control's geometry is in its parent's coordinates, so it is held against the parent's own
// rectangle. A control that is only partly inside fails.
bool InsideWindow(const QWidget& control) {
    return control.isVisible() && control.parentWidget()->rect().contains(control.geometry());
}

// One pixel of exactly this colour is enough; blended edge pixels do not count.
bool HasColor(const QImage& picture, QColor color) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixelColor(x, y) == color) return true;
        }
    }
    return false;
}

class WindowSizesTest : public ::testing::Test {
protected:
    ShownMainForm shown_;
    TForm1& form_ = shown_.form;
    BoxRecorder boxes_;
};

TEST_F(WindowSizesTest, MainTableGrowsWithItsWindowAndTheButtonsStayBesideIt) {
    const QRect designedGrid(80, 40, 441, 321);
    const QSize designed(658, 425);  // outer, frame included
    const QSize frame = FrameOf(form_);
    // The minimum size is without the frame, so the frame is added to make it an outer size like
    // the others. At 1200x900 the growth is 542x475: the table becomes 983x796 and the buttons
    // move from x 552 to 1094. Below the designed size the growth is negative and the same sums
    // hold.
    for (const QSize outer : {designed, QSize(1200, 900), form_.minimumSize() + frame}) {
        ResizeShown(form_, outer - frame);
        const QSize grown = outer - designed;
        EXPECT_EQ(form_.StringGrid1->geometry(), designedGrid.adjusted(0, 0, grown.width(), grown.height()))
            << outer.width() << "x" << outer.height();
        for (QPushButton* button : {form_.AddButton, form_.DelButton, form_.SaveButton, form_.LoadButton,
                                    form_.CalcButton, form_.CloseButton}) {
            EXPECT_EQ(button->x(), 552 + grown.width()) << button->text().toStdString();
            EXPECT_TRUE(InsideWindow(*button)) << button->text().toStdString();
            EXPECT_GE(button->x(), form_.StringGrid1->geometry().right()) << "beside the table";
        }
    }
}

TEST_F(WindowSizesTest, ResultPictureIsDrawnForEachSizeWithEveryButtonReachable) {
    TFROC& window = Calculate(form_, kTwoRows);
    ASSERT_TRUE(window.LastRun());
    for (const QSize size : {QSize(696, 480), QSize(1000, 700), TFROC::kMinimumSize}) {
        ResizeShown(window, size);
        ASSERT_EQ(window.size(), size);
        // The top 25 pixels are left to the buttons, so a window of 696x480 has a picture of
        // 696x455.
        EXPECT_EQ(window.Image1->geometry(), QRect(0, 25, size.width(), size.height() - 25));
        const std::shared_ptr<const QImage> picture = window.Image1->Picture();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->size(), window.Image1->size()) << "drawn for the window's size";
        EXPECT_TRUE(HasColor(*picture, Qt::blue)) << "the points";
        EXPECT_TRUE(HasColor(*picture, Qt::red)) << "the equal-variance line and report";
        // QRect::right() is the last pixel inside, one less than left plus width; the close button
        // therefore touches the window's right edge.
        EXPECT_EQ(window.CloseButton->geometry().right(), size.width() - 1);
        for (QPushButton* button :
             {window.PrintButton, window.StatisticsButton, window.SavePictureButton, window.CloseButton}) {
            EXPECT_TRUE(InsideWindow(*button)) << button->text().toStdString();
        }
        EXPECT_GE(window.CloseButton->x(), window.SavePictureButton->geometry().right()) << "no button hides another";
    }
    // Only a new size draws again: covering and repainting keep the picture.
    const QImage* kept = window.Image1->Picture().get();
    window.repaint();
    EXPECT_EQ(window.Image1->Picture().get(), kept);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(WindowSizesTest, StatisticsTableKeepsItsRowsAtTheWindowsSmallest) {
    TFROC& window = Calculate(form_, kTwoRows);
    ASSERT_TRUE(window.LastRun() && window.LastRun()->statistics);
    StatisticsWindow statistics(window.LastRun()->data, *window.LastRun()->statistics, '.');
    statistics.show();
    // No window can be this small, so Qt holds it at its minimum, which is then read back as the
    // smallest size.
    ResizeShown(statistics, QSize(1, 1));
    const QSize smallest = statistics.size();
    EXPECT_GT(smallest.height(), 1) << "the window has a smallest size";
    const QTableWidget& table = *statistics.StatisticsGrid;
    // The viewport leaves out the header and any scroll bar, so this is room for the rows
    // themselves, taking the first row's height for all eight.
    const int rows = table.rowHeight(0) * 8;
    EXPECT_GE(table.viewport()->height(), rows) << "eight rows at " << smallest.width() << "x" << smallest.height();
}

}  // namespace
}  // namespace quillon::test
