// F1 in any window shows the user's guide in the program's own window, by
// absolute paths only, or says where it looked.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QUrl>
#include <string>
#include <vector>

#include "app/guide_key.h"
#include "app/guide_location.h"
#include "app/guide_window.h"
#include "app/roc_form.h"
#include "tests/app/gui_test_support.h"
#include "toolkit/version.h"

namespace quillon::test {
namespace {

// Presses F1 in the program's windows and checks that the guide opens from an absolute path, then
// tests the parts behind it separately. Those are the report when no guide is found, the choice of
// the first existing file among candidates, and the display of pictures embedded in the page. The
// fixture installs the key once for its suite and gives each test a shown main form and a recorder
// for error boxes. The last two tests need neither and use a temporary folder or a guide window of
// their own.
class GuideKeyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallGuideKey(); }

    ShownMainForm shown_;
    BoxRecorder boxes_;
};

TEST_F(GuideKeyTest, F1InEveryWindowShowsTheGuideInItsOwnWindow) {
    const QString guide = GuidePath();
    // The rest of the test compares against this path, so without a guide it stops here.
    ASSERT_FALSE(guide.isEmpty()) << "the build writes the guide";
    EXPECT_TRUE(QFileInfo(guide).isAbsolute());
    // Depending on where the test runs, either the built or the installed guide may be found;
    // another location is a failure.
    EXPECT_TRUE(guide == QString::fromUtf8(kBuiltGuide) || guide == QString::fromUtf8(kInstalledGuide))
        << guide.toStdString();
    EXPECT_TRUE(guide.endsWith(QStringLiteral("/share/doc/quillon/guide.html"))) << guide.toStdString();

    TFROC& result = Calculate(shown_.form, {{"20", "80", "60", "40"}, {"10", "90", "45", "55"}});
    QWidget* const windows[] = {&shown_.form, &result};
    for (QWidget* window : windows) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        // The same guide window serves both passes. Without hiding it, the second pass would find
        // it still visible from the first and prove nothing about F1 in the result window.
        TheGuideWindow().hide();
        QTest::keyClick(window, Qt::Key_F1);
        GuideWindow& shownGuide = TheGuideWindow();
        EXPECT_TRUE(shownGuide.isVisible());
        EXPECT_EQ(shownGuide.Browser()->source(), QUrl::fromLocalFile(guide));
        EXPECT_EQ(shownGuide.windowTitle(),
                  QStringLiteral("Quillon user's guide (version ") + QString::fromLatin1(kQuillonVersion) + ')');
        EXPECT_TRUE(shownGuide.Browser()->openExternalLinks()) << "links out of the guide go to the browser";
        // A word from the page itself: the source address alone would not show that the text was
        // loaded.
        EXPECT_TRUE(shownGuide.Browser()->toPlainText().contains(QStringLiteral("quillon-fit")));
    }
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(GuideKeyTest, AMissingGuideIsReportedWithWhereTheProgramLooked) {
    // An empty path stands for no guide found; the second argument lists the places tried, which
    // the error must name in order, joined by commas.
    ShowGuide(QString(), {QStringLiteral("/nowhere/guide.html"), QStringLiteral("/elsewhere/guide.html")});
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].kind, BoxKind::Error);
    EXPECT_NE(boxes_.Boxes()[0].text.find("/nowhere/guide.html, /elsewhere/guide.html"), std::string::npos)
        << boxes_.Boxes()[0].text;
}

TEST(FirstExistingFile, TakesTheFirstFileAndNothingElse) {
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("guide.html"));
    // Left empty, because only the file's presence matters to the search.
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString missing = folder.filePath(QStringLiteral("missing.html"));
    struct Case {
        const char* what;
        QStringList candidates;
        QString found;
    };
    const Case cases[] = {
        {"the first present", {page, missing}, page},
        {"past a missing one", {missing, page}, page},
        {"a folder is no page", {folder.path(), page}, page},
        {"none", {missing, folder.path()}, QString()},
    };
    // A missing path and a folder are both passed over, and an empty string comes back when no
    // candidate is left.
    for (const Case& c : cases) EXPECT_EQ(FirstExistingFile(c.candidates), c.found) << c.what;
}

// The guide holds its pictures inside the page, as data: URLs.
TEST(GuideWindowPage, ShowsPicturesHeldInThePage) {
    // An uneven size, so that the check at the end would notice swapped sides or a placeholder
    // picture.
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    GuideWindow window;
    QTextBrowser& browser = *window.Browser();
    browser.setHtml(QStringLiteral("<p><img src=\"data:image/png;base64,%1\"></p>").arg(QString::fromLatin1(png.toBase64())));
    // Asks the document for the picture under the same address as in the page, which is how it
    // fetches images when it lays out the text.
    const QVariant shown = browser.document()->resource(
        QTextDocument::ImageResource, QUrl(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64())));
    const QImage loaded = shown.value<QImage>();
    // A picture that failed to load would be a null image of size 0 by 0.
    EXPECT_EQ(loaded.size(), QSize(3, 2));
}

}  // namespace
}  // namespace quillon::test
