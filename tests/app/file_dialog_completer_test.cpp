// The name completer of the file dialogs lives and dies with its dialog: once
// a name typed with its help is chosen, no popup is left on screen, none
// takes the main window's keys, and the next dialog starts without the old
// name.

#include <gtest/gtest.h>

#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "tests/app/gui_test_support.h"

namespace quillon::test {
namespace {

void WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(text), text.size());
}

TEST(FileDialogCompleterTest, ThePopupGoesWithTheDialogAndTheMainWindowGetsItsKeys) {
    ShownMainForm shown;
    TForm1& form = shown.form;
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    BoxRecorder boxes;
    QTemporaryDir folder;
    WriteFile(folder.filePath(QStringLiteral("mine18.csv")), "10,40,35,15\r\n25,25,45,5\r\n");
    WriteFile(folder.filePath(QStringLiteral("mine19.csv")), "1,2,3,4\r\n");

    bool popupShown = false;
    AnswerNextDialog<QFileDialog>([&](QFileDialog& dialog) {
        dialog.setDirectory(folder.path());
        auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(nameBox && nameBox->completer());
        // The dialog lists the folder in the background; the completer offers
        // names once it is listed.
        auto* files = dialog.findChild<QFileSystemModel*>();
        ASSERT_TRUE(files);
        ASSERT_TRUE(QTest::qWaitFor([&] { return files->rowCount(files->index(folder.path())) == 2; }, 5000));
        QTest::keyClicks(nameBox, "mine1");
        QAbstractItemView* popup = nameBox->completer()->popup();
        popupShown = QTest::qWaitFor([popup] { return popup->isVisible(); }, 5000);
        QTest::keyClicks(nameBox, "8.csv");
        QTest::keyClick(nameBox, Qt::Key_Return);
        // Enter on a shown popup only takes its choice; the next one chooses the file.
        if (dialog.isVisible()) QTest::keyClick(nameBox, Qt::Key_Return);
    });
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);

    EXPECT_TRUE(popupShown) << "the name box never offered a completion";
    EXPECT_EQ(form.Table(), (CountTable{{"10", "40", "35", "15"}, {"25", "25", "45", "5"}}));
    EXPECT_TRUE(form.findChildren<QCompleter*>().isEmpty()) << "a completer outlived its dialog";
    for (QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(window->isVisible() && window->windowType() == Qt::Popup) << "a popup stayed on screen";
    }

    // The main window is active again, as the window manager makes it.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QString nameAtStart = QStringLiteral("unset");
    AnswerNextDialog<QFileDialog>([&nameAtStart](QFileDialog& dialog) {
        nameAtStart = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        dialog.reject();
    });
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(nameAtStart, QString()) << "the next dialog starts with an empty name";

    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_F9);
    ASSERT_TRUE(form.FROC()) << "F9 reached the main window";
    EXPECT_TRUE(form.FROC()->LastRun());
    EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace quillon::test
