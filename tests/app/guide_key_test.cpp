// F1 in any window opens the user's guide where the program finds it, or
// says where it is missing.

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTest>
#include <QUrl>
#include <vector>

#include "app/guide_key.h"
#include "app/roc_form.h"
#include "tests/app/gui_test_support.h"

namespace quillon::test {
namespace {

// Takes the URLs the desktop would open.
class OpenedUrls : public QObject {
    Q_OBJECT

public:
    // Qt calls the slot by its name, so Open must stay a slot with this spelling.
    OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    // Without this, Qt would keep a handler that points at a destroyed object.
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    std::vector<QUrl> urls;

public slots:
    void Open(const QUrl& url) { urls.push_back(url); }
};

class GuideKeyTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, not once per test.
    static void SetUpTestSuite() { InstallGuideKey(); }

    // Puts a page where the program looks for the guide, or takes it away.
    static void PlaceGuide(bool present) {
        // A failed assertion here returns from this function only; the calling test goes on.
        const QString path = GuidePath();
        if (present) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
            QFile page(path);
            ASSERT_TRUE(page.open(QIODevice::WriteOnly));
            // The literal is 13 bytes long, so a short write fails. The file closes at the end of
            // this block, before any key is pressed.
            ASSERT_EQ(page.write("<html></html>"), 13);
        } else if (QFileInfo::exists(path)) {
            ASSERT_TRUE(QFile::remove(path));
        }
    }

    // Members are destroyed in reverse order: the URL handler goes first, then the box recorder,
    // and the window last.
    ShownMainForm shown_;
    BoxRecorder boxes_;
    OpenedUrls opened_;
};

TEST_F(GuideKeyTest, F1InEveryWindowOpensTheGuideOrSaysWhereItIsMissing) {
    TFROC& result = Calculate(shown_.form, {{"20", "80", "60", "40"}, {"10", "90", "45", "55"}});
    QWidget* const windows[] = {&shown_.form, &result};
    // The missing case comes last, so the page placed for the first pass is removed again.
    for (const bool present : {true, false}) {
        PlaceGuide(present);
        for (QWidget* window : windows) {
            SCOPED_TRACE(window->windowTitle().toStdString() + (present ? ", guide present" : ", guide missing"));
            // URLs and boxes pile up over the four passes, so each pass compares against the
            // counts taken just before its key press.
            const std::size_t urlsBefore = opened_.urls.size();
            const std::size_t boxesBefore = boxes_.Boxes().size();
            QTest::keyClick(window, Qt::Key_F1);
            if (present) {
                ASSERT_EQ(opened_.urls.size(), urlsBefore + 1);
                EXPECT_EQ(opened_.urls.back(), QUrl::fromLocalFile(GuidePath()));
                EXPECT_EQ(boxes_.Boxes().size(), boxesBefore);
            } else {
                // With no guide the key must not open anything; exactly one box appears instead,
                // and its text holds the full path that was searched.
                EXPECT_EQ(opened_.urls.size(), urlsBefore);
                ASSERT_EQ(boxes_.Boxes().size(), boxesBefore + 1);
                EXPECT_NE(boxes_.Boxes().back().text.find(GuidePath().toStdString()), std::string::npos)
                    << boxes_.Boxes().back().text;
            }
        }
    }
    EXPECT_TRUE(GuidePath().endsWith(QStringLiteral("/share/doc/quillon/guide.html"))) << GuidePath().toStdString();
}

}  // namespace
}  // namespace quillon::test

#include "guide_key_test.moc"
