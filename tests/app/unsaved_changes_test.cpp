// No lost work: every way of ending the program, and loading a file over
// the table, asks first when the table has changes that are not saved, and
// does what the answer says.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>

#include "tests/app/gui_test_support.h"

namespace quillon::test {
namespace {

// Leaves a table unsaved in a shown main form, then tries to end the program or to load another
// file, and checks the question, what the answer leads to and that no further box was recorded.
// The answers to the dialogs are arranged before the click or key press, because the checks right
// after it take the whole exchange as finished. A save called off in its file dialog has to count
// as a cancel: the program stays, or the load does not happen. The last test is the counterpart,
// where nothing is unsaved and the open dialog comes at once.
const CountTable kTable = {{"10", "40", "35", "15"}, {"25", "25", "45", "5"}};

enum class WayOut { CloseButton, CloseBox, ResultWindowCloseButton };

struct UnsavedCase {
    const char* name;
    WayOut way;
    const char* answer;  // the button clicked in the question
    bool chooseFile;     // for "保存する": a file is chosen (else the dialog is cancelled)
    bool programEnds;
};

void PrintTo(const UnsavedCase& c, std::ostream* os) { *os << c.name; }

class UnsavedChangesTest : public ::testing::TestWithParam<UnsavedCase> {
protected:
    // The result window's button is reached through result_, so that way needs Calculate to have
    // run first; the other two need only the form.
    void TakeWayOut(WayOut way) {
        switch (way) {
            case WayOut::CloseButton: QTest::mouseClick(form_.CloseButton, Qt::LeftButton); break;
            case WayOut::CloseBox: form_.close(); break;
            case WayOut::ResultWindowCloseButton: QTest::mouseClick(result_->CloseButton, Qt::LeftButton); break;
        }
    }

    QTemporaryDir folder_;
    ShownMainForm shown_;
    // Refers into shown_, so it has to be declared after it: members are initialised in the order
    // of their declaration.
    TForm1& form_ = shown_.form;
    BoxRecorder boxes_;
    // Stays null unless the case leaves by the result window, which exists only after a
    // calculation.
    TFROC* result_ = nullptr;
};

TEST_P(UnsavedChangesTest, AsksAndDoesWhatTheAnswerSays) {
    const UnsavedCase& c = GetParam();
    if (c.way == WayOut::ResultWindowCloseButton) {
        result_ = &Calculate(form_, kTable);
    } else {
        EnterTable(form_, kTable);
    }
    // Holds for both branches above: a calculation does not count as a save, so the question is
    // due either way.
    ASSERT_TRUE(form_.HasUnsavedChanges());

    const QString saved = folder_.filePath(QStringLiteral("kept.csv"));
    // Only this answer leads on to a file dialog, so only then is an answer to one arranged. The
    // std::string makes the comparison one of text, not of pointers.
    if (std::string(c.answer) == "保存する") {
        AnswerNextDialog<QFileDialog>([&](QFileDialog& dialog) {
            // Calling off the file dialog saves nothing, so CloseButtonSaveCancelled expects no
            // kept.csv and a form that is still visible.
            if (!c.chooseFile) return dialog.reject();
            // The name belongs to the line edit inside Qt's own file dialog; a native dialog has
            // no such child. The assertion leaves only this callback, not the test.
            auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(nameBox);
            nameBox->setText(saved);
            QTest::keyClick(nameBox, Qt::Key_Return);
        });
    }
    AskedBox asked;
    ClickInNextBox(QString::fromUtf8(c.answer), &asked);
    TakeWayOut(c.way);

    EXPECT_EQ(asked.text, QString::fromUtf8("表の変更が保存されていません。保存しますか？"));
    EXPECT_EQ(asked.title, QGuiApplication::applicationDisplayName());
    EXPECT_EQ(form_.isVisible(), !c.programEnds);
    // Null in the seven cases that do not start from the result window. When the program ends,
    // nothing is asked of that window here.
    if (result_ && !c.programEnds) {
        EXPECT_TRUE(result_->isVisible()) << "the result window stays with the program";
    }
    // The file must exist exactly when one was chosen, so discarding must not write it, and
    // neither must cancelling at either dialog.
    EXPECT_EQ(QFile::exists(saved), c.chooseFile);
    EXPECT_EQ(form_.Table(), kTable) << "the table itself is never touched";
    EXPECT_TRUE(boxes_.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayOut, UnsavedChangesTest,
    ::testing::Values(UnsavedCase{"CloseButtonCancel", WayOut::CloseButton, "キャンセル", false, false},
                      UnsavedCase{"CloseButtonDiscard", WayOut::CloseButton, "保存しない", false, true},
                      UnsavedCase{"CloseButtonSave", WayOut::CloseButton, "保存する", true, true},
                      UnsavedCase{"CloseButtonSaveCancelled", WayOut::CloseButton, "保存する", false, false},
                      UnsavedCase{"CloseBoxCancel", WayOut::CloseBox, "キャンセル", false, false},
                      UnsavedCase{"CloseBoxDiscard", WayOut::CloseBox, "保存しない", false, true},
                      UnsavedCase{"CloseBoxSave", WayOut::CloseBox, "保存する", true, true},
                      UnsavedCase{"ResultWindowCancel", WayOut::ResultWindowCloseButton, "キャンセル", false, false},
                      UnsavedCase{"ResultWindowDiscard", WayOut::ResultWindowCloseButton, "保存しない", false, true},
                      UnsavedCase{"ResultWindowSave", WayOut::ResultWindowCloseButton, "保存する", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct LoadCase {
    const char* name;
    const char* answer;  // the button clicked in the question
    // Matters only with the saving answer; the load goes on after a discard or a completed save,
    // and after nothing else.
    bool saveChosen;     // for "保存する": a file is chosen for the save (else that dialog is cancelled)
    bool loads;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class LoadOverUnsavedChangesTest : public ::testing::TestWithParam<LoadCase> {
protected:
    QTemporaryDir folder_;
    ShownMainForm shown_;
    TForm1& form_ = shown_.form;
    BoxRecorder boxes_;
};

TEST_P(LoadOverUnsavedChangesTest, AsksAndDoesWhatTheAnswerSays) {
    const LoadCase& c = GetParam();
    const QString other = folder_.filePath(QStringLiteral("other.csv"));
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Seven characters and the two of the line end make nine bytes. The file is opened without
    // text mode, so the line end is written as it stands, and closing it flushes the bytes before
    // the form reads them.
    ASSERT_EQ(file.write("1,2,3,4\r\n"), 9);
    file.close();
    EnterTable(form_, kTable);
    ASSERT_TRUE(form_.HasUnsavedChanges());

    const QString saved = folder_.filePath(QStringLiteral("kept.csv"));
    bool asked = false;
    bool opened = false;
    // The open dialog comes only after the question (and a save) is done with.
    auto answerOpen = [&] {
        AnswerNextDialog<QFileDialog>([&](QFileDialog& dialog) {
            opened = true;
            EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
            auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(nameBox);
            nameBox->setText(other);
            QTest::keyClick(nameBox, Qt::Key_Return);
        });
    };
    AnswerNextDialog<QMessageBox>([&](QMessageBox& box) {
        asked = true;
        EXPECT_EQ(box.text(), QString::fromUtf8("表の変更が保存されていません。保存しますか？"));
        const QString answer = QString::fromUtf8(c.answer);
        if (answer == QStringLiteral("保存する")) {
            // Arranged from inside the question's callback, before its button is clicked, because
            // that click is what brings up the save dialog.
            AnswerNextDialog<QFileDialog>([&](QFileDialog& dialog) {
                EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
                if (!c.saveChosen) return dialog.reject();
                // Must come before the Return key below: accepting the save lets the load go on to
                // its open dialog. After a rejected save no open dialog is expected, so none is
                // prepared for.
                answerOpen();
                auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_TRUE(nameBox);
                nameBox->setText(saved);
                QTest::keyClick(nameBox, Qt::Key_Return);
            });
        } else if (answer == QStringLiteral("保存しない")) {
            answerOpen();
        }
        for (QAbstractButton* button : box.buttons()) {
            if (button->text() == answer) return button->click();
        }
        ADD_FAILURE() << "no button " << c.answer;
    });
    QTest::keyClick(&form_, Qt::Key_O, Qt::ControlModifier);

    EXPECT_TRUE(asked);
    EXPECT_EQ(opened, c.loads);
    EXPECT_EQ(QFile::exists(saved), c.saveChosen);
    // The load replaces the table with the single row of other.csv, not adding to the two rows of
    // kTable. The outer parentheses keep the commas in the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(form_.Table(), (c.loads ? CountTable{{"1", "2", "3", "4"}} : kTable));
    EXPECT_TRUE(boxes_.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryAnswer, LoadOverUnsavedChangesTest,
    ::testing::Values(LoadCase{"Cancel", "キャンセル", false, false}, LoadCase{"Discard", "保存しない", false, true},
                      LoadCase{"Save", "保存する", true, true}, LoadCase{"SaveCancelled", "保存する", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadOverSavedTableTest, OpensTheDialogWithoutAsking) {
    ShownMainForm shown;
    BoxRecorder boxes;
    bool opened = false;
    // Rejecting is enough, since the test is about which dialog comes first and not about what is
    // loaded.
    AnswerNextDialog<QFileDialog>([&opened](QFileDialog& dialog) {
        opened = true;
        dialog.reject();
    });
    QTest::keyClick(&shown.form, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(opened) << "no question stood before the dialog";
}

}  // namespace
}  // namespace quillon::test
