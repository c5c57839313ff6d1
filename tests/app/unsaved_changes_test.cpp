// No lost work: every way of ending the program asks first when the table
// has changes that are not saved, and does what the answer says.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "tests/app/gui_test_support.h"

namespace quillon::test {
namespace {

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
    void TakeWayOut(WayOut way) {
        switch (way) {
            case WayOut::CloseButton: QTest::mouseClick(form_.CloseButton, Qt::LeftButton); break;
            case WayOut::CloseBox: form_.close(); break;
            case WayOut::ResultWindowCloseButton: QTest::mouseClick(result_->CloseButton, Qt::LeftButton); break;
        }
    }

    QTemporaryDir folder_;
    ShownMainForm shown_;
    TForm1& form_ = shown_.form;
    BoxRecorder boxes_;
    TFROC* result_ = nullptr;
};

TEST_P(UnsavedChangesTest, AsksAndDoesWhatTheAnswerSays) {
    const UnsavedCase& c = GetParam();
    if (c.way == WayOut::ResultWindowCloseButton) {
        result_ = &Calculate(form_, kTable);
    } else {
        EnterTable(form_, kTable);
    }
    ASSERT_TRUE(form_.HasUnsavedChanges());

    const QString saved = folder_.filePath(QStringLiteral("kept.csv"));
    if (std::string(c.answer) == "保存する") {
        AnswerNextDialog<QFileDialog>([&](QFileDialog& dialog) {
            if (!c.chooseFile) return dialog.reject();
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
    if (result_ && !c.programEnds) {
        EXPECT_TRUE(result_->isVisible()) << "the result window stays with the program";
    }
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

}  // namespace
}  // namespace quillon::test
