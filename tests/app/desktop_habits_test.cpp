// The habits of a desktop program, through the real program and its
// windows: --help and --version of both programs, Ctrl+N for a new table, a
// count file dropped on the main window, Ctrl+C in the result window and
// the About box with the version.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "app/about_box.h"
#include "tests/app/gui_test_support.h"
#include "tests/support/named_case.h"
#include "toolkit/version.h"

namespace quillon::test {
namespace {

// One run of a program with a single argument. The name sits in the base class, so each entry
// below starts with an inner brace for it.
struct ProgramCase : NamedCase {
    const char* program;
    const char* argument;
    const char* firstLine;  // of standard output
};

// The first lines are compared as beginnings only, so the version itself is left out here. The
// blank after "quillon" matters: without it the output of quillon-fit would match too.
const ProgramCase kProgramCases[] = {
    {{"quillon_version"}, QUILLON_PROGRAM, "--version", "quillon "},
    {{"quillon_help"}, QUILLON_PROGRAM, "--help", "Usage: quillon [--language ja|en] [FILE.csv]"},
    {{"quillon_fit_version"}, QUILLON_FIT_PROGRAM, "--version", "quillon-fit "},
};

class ProgramOptions : public ::testing::TestWithParam<ProgramCase> {};

// No display is needed: nothing opens a window.
TEST_P(ProgramOptions, PrintAndEndWithoutAWindow) {
    const ProgramCase& c = GetParam();
    QProcess process;
    // The rest of the environment is kept, but nothing in it names a platform or a display any
    // more. A program that went on to open its window would have none to open it on.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(c.program), {QString::fromUtf8(c.argument)});
    // The limit of 30 seconds turns a program that waits for something into a failed test instead
    // of a hanging one.
    ASSERT_TRUE(process.waitForFinished(30000));
    // Checked besides the exit code, because QProcess gives a meaningful code only after a normal
    // exit.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    const QString first = output.section(QLatin1Char('\n'), 0, 0);
    EXPECT_TRUE(first.startsWith(QString::fromUtf8(c.firstLine))) << first.toStdString();
    // Compared as a string_view, since == on two char pointers would compare addresses. What
    // follows the first blank of the line must then be exactly the version, with nothing after it.
    if (std::string_view(c.argument) == "--version") {
        EXPECT_EQ(first.mid(first.indexOf(QLatin1Char(' ')) + 1).toStdString(), kQuillonVersion);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramOptions, ::testing::ValuesIn(kProgramCases), CaseName());

class DesktopHabitsTest : public ::testing::Test {
protected:
    // Every test starts with the main window active, since key presses act as shortcuts only
    // there.
    void SetUp() override {
        form_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
    }

    // A shortcut reaches only the active window, which a box just closed
    // may not have given back yet.
    void PressOnForm(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        form_.activateWindow();
        // Waits for both conditions, no modal box left and the main window active. When the wait
        // runs out, ASSERT_TRUE leaves only this helper, so the test goes on without the key press
        // and fails at its next check.
        ASSERT_TRUE(QTest::qWaitFor([this] {
            return QApplication::activeModalWidget() == nullptr && QApplication::activeWindow() == &form_;
        }));
        QTest::keyClick(&form_, key, modifiers);
    }

    QString WriteCountFile(const char* text) {
        const QString path = folder_.filePath(QStringLiteral("dropped.csv"));
        // The file is closed, and its buffer written out, when this object goes at the return, so
        // the caller gets the path of a complete file. EXPECT is used because ASSERT does not
        // compile in a function that returns a value.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(text), static_cast<qint64>(std::strlen(text)));
        return path;
    }

    // Drops `urls` on the main window as a file manager does.
    void Drop(const QList<QUrl>& urls) {
        // The events keep only a pointer to this object, so it has to outlive both of them.
        QMimeData data;
        data.setUrls(urls);
        const QPoint at = form_.rect().center();
        // The enter has to come before the drop: Qt passes a drop only to the widget that accepted
        // the enter. A window that refuses the enter therefore never sees the drop.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form_, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form_, &drop);
        // The load comes once the drop has ended.
        QCoreApplication::processEvents();
    }

    // The order of the members matters: form_ refers into shown_ and so has to follow it, and the
    // folder, declared first, is removed only after the window is gone.
    QTemporaryDir folder_;
    ShownMainForm shown_;
    TForm1& form_ = shown_.form;
    BoxRecorder boxes_;
};

TEST_F(DesktopHabitsTest, CtrlNStartsANewTableAfterTheQuestionAndCanBeUndone) {
    // Three rows, so that the new table with its two empty rows differs in size as well as in
    // content.
    const CountTable typed = {{"10", "40", "35", "15"}, {"25", "25", "45", "5"}, {"1", "2", "3", "4"}};
    EnterTable(form_, typed);
    // Cancelling the question keeps the table.
    ClickInNextBox(QString::fromUtf8("キャンセル"));
    PressOnForm(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(form_.Table(), typed);

    // Arranged before the key press, because the question comes up while the key is being handled.
    // This answer gives up the changes without saving, so the new table goes ahead.
    ClickInNextBox(QString::fromUtf8("保存しない"));
    PressOnForm(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(form_.Table(), (CountTable{{"", "", "", ""}, {"", "", "", ""}}));
    // A new table starts with nothing to save and without the name of an earlier file.
    EXPECT_FALSE(form_.HasUnsavedChanges());
    EXPECT_TRUE(form_.FileName().empty());
    // Column 0 holds the row numbers, padded with blanks to three places.
    EXPECT_EQ(form_.StringGrid1->Cells(0, 2), "  2");
    // A single undo has to bring back all three rows; were the rows cleared and removed as
    // separate changes, it would restore only a part.
    form_.StringGrid1->Undo();
    EXPECT_EQ(form_.Table(), typed) << "the new table is one change";
}

TEST_F(DesktopHabitsTest, ADroppedCountFileLoadsAfterTheQuestion) {
    const QString path = WriteCountFile("20,80,60,40\r\n30,70,75,25\r\n");
    // No answer is arranged, as the untouched start table has no changes to ask about.
    Drop({QUrl::fromLocalFile(path)});
    EXPECT_EQ(form_.Table(), (CountTable{{"20", "80", "60", "40"}, {"30", "70", "75", "25"}}));
    EXPECT_EQ(form_.FileName(), LocalName(path));

    // With changes, the question comes first; cancelling keeps them.
    EnterTable(form_, {{"1", "2", "3", "4"}});
    ClickInNextBox(QString::fromUtf8("キャンセル"));
    // The same file as before, so only the cancelled question can keep its counts out of the
    // table.
    Drop({QUrl::fromLocalFile(path)});
    EXPECT_EQ(form_.Table(), (CountTable{{"1", "2", "3", "4"}}));

    // Two files, or something that is no local file, are not taken.
    const CountTable before = form_.Table();
    // Two files are refused even though either one would load by itself.
    Drop({QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)});
    Drop({QUrl(QStringLiteral("https://example.org/table.csv"))});
    EXPECT_EQ(form_.Table(), before);
    // The refused drops are silent: they leave the table alone and show no message.
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(DesktopHabitsTest, CtrlCInTheResultWindowCopiesItsReportAsTabSeparatedText) {
    TFROC& window = Calculate(form_, {{"10", "40", "35", "15"}, {"25", "25", "45", "5"}});
    ASSERT_TRUE(window.LastRun());
    // Emptied first, so that text left by an earlier copy cannot pass for the report.
    QGuiApplication::clipboard()->clear();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    // Guards the reads of lines[0] to lines[4] below.
    ASSERT_GE(lines.size(), 5);
    // The heading starts with a tab, so field 0 of each line is the label, field 1 the equal
    // variance value and field 2 the unequal one.
    EXPECT_EQ(lines[0], QStringLiteral("\tEqual variance\tUnequal variance"));
    const RunResult& run = *window.LastRun();
    const QString mu = lines[1];
    EXPECT_TRUE(mu.startsWith(QStringLiteral("mu_s\t"))) << mu.toStdString();
    // The numbers are the report's, as the picture writes them.
    EXPECT_TRUE(QString::fromStdString(run.equalReport->muLine).endsWith(mu.section(QLatin1Char('\t'), 1, 1)));
    // The picture's line has a text before its number, so only its end is compared with the copied
    // field.
    EXPECT_TRUE(QString::fromStdString(run.unequalReport->muLine).endsWith(mu.section(QLatin1Char('\t'), 2, 2)));
    // The table has two rows, and each has its own Lambda line, counted from 1.
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Lambda[1]\t")));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("Lambda[2]\t")));
}

TEST_F(DesktopHabitsTest, TheAboutBoxNamesTheVersionAndHowToCite) {
    const QString text = AboutText();
    EXPECT_TRUE(text.contains(QStringLiteral("Quillon ") + QString::fromLatin1(kQuillonVersion)));
    // The version appears a second time inside the citation, so both places have to follow
    // kQuillonVersion.
    EXPECT_TRUE(text.contains(QStringLiteral("(version ") + QString::fromLatin1(kQuillonVersion) + QLatin1Char(')')));
    // Stays empty when no box comes up, which tells a missing box from one without text.
    std::optional<QString> shown;
    // Set up before the key press, because the box is open while the key is handled; accepting it
    // lets the press return.
    AnswerNextDialog<QMessageBox>([&shown](QMessageBox& box) {
        shown = box.text();
        box.accept();
    });
    PressOnForm(Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_TRUE(shown) << "Shift+F1 shows the About box";
    // The box must show AboutText() unchanged, so the checks of the text above hold for what the
    // user sees.
    EXPECT_EQ(*shown, text);
}

}  // namespace
}  // namespace quillon::test
